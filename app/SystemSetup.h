#pragma once
// The one place where the executable hands the engine to the game: registers
// the scenes and whatever system-level objects the game needs. Called after the
// engine's services are in place and before the first scene loads.
#include "app/AppOptions.h"

namespace engine {
class Engine;
}

void setupSystem(engine::Engine& engine, const AppOptions& options);
