// The date-time readers: the engine's DateTime and the saved UTC text; a time that
// reads must format and read back to the same second.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/save/UtcTimeText.h"
#include "engine/time/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::DateTime::tryParse(text);
  if (auto seconds = UtcTimeText::Parse(text)) {
    const auto again = UtcTimeText::Parse(UtcTimeText::Format(*seconds));
    if (!again || *again != *seconds) std::abort();
  }
  return 0;
}
