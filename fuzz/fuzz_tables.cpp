// The table loader with one table file replaced by the input: the first byte
// picks the file, the rest is its text. A bad table must end in TableError.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/tables/GameTables.h"
#include "data/tables/TableError.h"
#include "fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir = fuzz::copyOf(GameTables::DefaultDirectory(), "tables");
  static const std::vector<std::string>& names = GameTables::FileNames();
  if (size == 0) return 0;
  const std::string& name = names[data[0] % names.size()];
  const std::string original = fuzz::read(dir / name);
  fuzz::write(dir / name, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  try {
    GameTables::Read(dir.string());
  } catch (const TableError&) {
  }
  fuzz::write(dir / name, original);
  return 0;
}
