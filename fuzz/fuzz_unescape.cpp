// The host text unescaper: any bytes give text or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/RegexUnescape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  RegexUnescape::unescape(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  return 0;
}
