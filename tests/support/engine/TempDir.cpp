/*
 * Gives a test its own fresh directory under the system temp folder, and deletes it with its
 * contents when the object goes.
 */
#include "tests/support/engine/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tm-test-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so afterwards tmpl holds the real name.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed for " + tmpl);
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only folders behind (unwritable-path cases).
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace engine::test
