#pragma once
#include <string>
#include <sqlite3.h>
#include "net/Fine.h"
