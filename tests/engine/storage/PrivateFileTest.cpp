// New private files (keys, save backups): owner-only, never over an existing
// file, and nothing left behind when the contents cannot be made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/storage/PrivateFile.h"
#include "tests/support/engine/TempDir.h"

namespace {

using engine::PrivateFile;

// A file that cannot be opened reads as an empty string.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PrivateFile, WritesANewOwnerOnlyFileAndNeverReplacesOne) {
  engine::test::TempDir dir;
  const auto file = dir / "key.pem";
  ASSERT_EQ(PrivateFile::createNew(file, [] { return std::string("secret\n"); }), 0);
  EXPECT_EQ(Slurp(file), "secret\n");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask keeps only the permission bits: read and write for the owner, nothing for group or
  // others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  bool asked = false;
  // The file already exists, so createNew must return EEXIST without calling the maker; asked
  // records whether it was called.
  EXPECT_EQ(PrivateFile::createNew(file, [&] {
              asked = true;
              return std::string("other");
            }),
            EEXIST);
  EXPECT_FALSE(asked) << "the contents are only made for a file that will hold them";
  EXPECT_EQ(Slurp(file), "secret\n");

  // Missing parent directories are reported as ENOENT, not created.
  EXPECT_EQ(PrivateFile::createNew(dir / "no" / "such" / "f", [] { return std::string("x"); }), ENOENT);
}

TEST(PrivateFile, ContentsThatFailLeaveNoFile) {
  engine::test::TempDir dir;
  const auto file = dir / "key.pem";
  // The maker's exception must reach the caller, and no file may remain under the final name.
  EXPECT_THROW(PrivateFile::createNew(file, []() -> std::string { throw std::runtime_error("no key"); }),
               std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(file)) << "an empty key file would be taken for a damaged one next time";
}

}  // namespace
