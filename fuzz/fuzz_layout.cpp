// The layout loader over a layout file made of the input: it must validate and
// build it, or refuse it with LayoutError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ui/LayoutError.h"
#include "engine/ui/LayoutLoader.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir = fuzz::copyOf(std::string(TM_ASSETS_DIR) + "/layouts", "layouts");
  fuzz::World& w = fuzz::World::get();
  fuzz::write(dir / "Fuzzed.json", std::string_view(reinterpret_cast<const char*>(data), size));
  engine::LayoutLoader loader(*w.engine);
  loader.setDirectory(dir.string());
  try {
    engine::GameObject& root = loader.build("Fuzzed");
    w.engine->destroy(&root);
  } catch (const engine::LayoutError&) {
  }
  w.engine->step(1.0 / 60);
  return 0;
}
