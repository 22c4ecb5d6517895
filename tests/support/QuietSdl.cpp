// Linked into every test executable: no test needs a display or a sound card,
// and without these SDL probes the desktop's (ALSA, XDG_RUNTIME_DIR) and fills
// the output with its complaints. A driver set by the caller is kept.
#include <cstdlib>

namespace {

const bool kQuiet = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
