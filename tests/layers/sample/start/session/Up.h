#pragma once
#include "engine/core/Fine.h"
#include "start/StartScreen.h"
#include "data/Peer.h"
