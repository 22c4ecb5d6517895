// The save-data loader over a store filled from the input: one "key=value" per
// line; a value that reads as a whole number is stored as one, as a number as a
// float, anything else as text. Load must take any of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/save/PlayerData.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::World& w = fuzz::World::get();
  w.store->deleteAll();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const auto nl = rest.find('\n');
    const std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string key(line.substr(0, eq));
    const std::string value(line.substr(eq + 1));
    char* end = nullptr;
    const long long n = std::strtoll(value.c_str(), &end, 10);
    if (!value.empty() && *end == '\0' && n >= INT32_MIN && n <= INT32_MAX) {
      w.store->setInt(key, static_cast<int>(n));
      continue;
    }
    const float f = std::strtof(value.c_str(), &end);
    if (!value.empty() && *end == '\0') w.store->setFloat(key, f);
    else w.store->setString(key, value);
  }
  PlayerData::ResetForTests();
  PlayerData::Load();
  return 0;
}
