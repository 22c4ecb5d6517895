#pragma once
// Builds the engine with its platform services, hands it to the game
// (setupSystem), opens the first scene and runs it in a window or headless.
// Returns the process exit code.
#include "app/AppOptions.h"

int runApp(const AppOptions& options);
