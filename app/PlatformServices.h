#pragma once
// Installs the concrete services the game runs on as engine services: the
// SQLite store and the protected store under the data directory (--data-dir),
// the curl transport, the simulated host (--host-config, --server), the
// locale (--lang), audio (SDL_mixer with a window, silent headless), the URL
// opener (the browser with a window, recorded headless), the clipboard (the
// window's, in memory headless), notifications, and
// the pump that polls them each frame. Throws std::runtime_error (StorageError
// included) with a message naming the file when one cannot be set up.
#include "app/AppOptions.h"

namespace engine {
class Engine;
}

void installPlatformServices(engine::Engine& engine, const AppOptions& options, bool windowed);
