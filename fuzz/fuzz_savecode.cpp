// The save code reader over any text, twice: as a pasted code, and as a
// payload wrapped in a code with a correct check (the check would stop almost
// every input before the payload is read). A code that is accepted must write
// into a store and come out again as a code with the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/save/SaveCode.h"
#include "engine/log/Logger.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/text/Base64.h"
#include "engine/text/Sha256.h"

namespace {

void Check(std::string_view code) {
  const SaveCode::Decoded d = SaveCode::Decode(code);
  if (d.problem != SaveCode::Problem::None) return;
  engine::MemoryKeyValueStore store;
  SaveCode::Replace(store, d.values);
  const SaveCode::Decoded again = SaveCode::Decode(SaveCode::Export(store));
  if (again.problem != SaveCode::Problem::None || again.values != d.values) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Logger::instance().clearSinks();  // a log line per refused input would be most of the work
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text);
  const std::string head = "TMSAVE1." + engine::Base64::encodeUrl(text);
  Check(head + "." + engine::Sha256::hex(head).substr(0, SaveCode::kCheckDigits));
  return 0;
}
