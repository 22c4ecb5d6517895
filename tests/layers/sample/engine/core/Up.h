#pragma once
#include <SDL.h>
#include "engine/core/Fine.h"
#include "net/NetControl.h"
