#pragma once
#include "ads/Lib.h"
