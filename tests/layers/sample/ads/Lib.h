#pragma once
#include <curl/curl.h>
#include <sodium.h>
#include "start/KivoHome.h"
