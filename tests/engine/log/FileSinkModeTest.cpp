// The --log-file sink holds the phone number and the user id: owner-only, new or not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/log/Logger.h"
#include "tests/support/engine/TempDir.h"

namespace {

using namespace engine;

// Masks off the file type and keeps the nine permission bits. A failed stat gives 0, which matches
// none of the expected modes.
unsigned modeOf(const std::filesystem::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0u;
}

TEST(FileSinkMode, TheFileIsOwnerOnlyAndAnOpenDirectoryIsReported) {
  struct Case {
    const char* why;
    unsigned dirMode;
    int existingMode;  // -1: no file yet
    bool warns;
  };
  const Case cases[] = {
      {"new file, private directory", 0700, -1, false},
      {"loose file is tightened", 0700, 0644, false},
      {"open directory is reported, not changed", 0755, 0666, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case gets its own directory. The modes are set with chmod because, unlike creation
    // modes, it is not narrowed by the umask.
    test::TempDir dir;
    ::chmod(dir.path().c_str(), c.dirMode);
    const auto file = dir / "game.log";
    if (c.existingMode >= 0) {
      std::ofstream(file) << "[info] earlier\n";
      ::chmod(file.c_str(), static_cast<mode_t>(c.existingMode));
    }
    {
      // The inner scope destroys the sink first, so the checks below see the file as the sink
      // leaves it.
      FileSink sink(file.string());
      sink.write(LogLevel::Info, "user 42 phone 13800138000");
      EXPECT_EQ(sink.warning().empty(), !c.warns) << sink.warning();
    }
    // A new file, 0644 and 0666 all end at 0600, while the directory keeps its mode even when it
    // draws a warning.
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(dir.path()), c.dirMode);
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(all.find("13800138000"), std::string::npos) << "appends";
  }
}

}  // namespace
