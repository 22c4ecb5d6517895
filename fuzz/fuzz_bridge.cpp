// The host's messages into the bridge (AndroidBridge::CallBack), then a frame so
// whatever they started runs too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::World& w = fuzz::World::get();
  AndroidBridge* bridge = AndroidBridge::InstanceIn(*w.engine);
  bridge->CallBack(std::string(reinterpret_cast<const char*>(data), size));
  w.engine->step(1.0 / 60);
  return 0;
}
