// Everything in the data directory is owner-only, whatever modes an older run or the umask left.
#include <sys/stat.h>

#include "tests/server/ServerFixture.h"

namespace server::testing {
namespace {

// Permission bits only. A failed stat gives 0, which equals neither mode the test expects, so it
// shows as a failure.
unsigned modeOf(const std::filesystem::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0u;
}

class PrivateFilesTest : public ServerFixture {};

TEST_F(PrivateFilesTest, DataDirectoryAndEveryFileInItAreOwnerOnly) {
  const char* files[] = {"server.db", "server.db-wal", "server.db-shm", "server.log", "server.key", "sms_outbox.txt"};
  for (const bool loosened : {false, true}) {
    SCOPED_TRACE(loosened ? "after an older run left them open" : "as created");
    if (loosened) {
      // The server is stopped before the modes are loosened, so it is the next start that has to
      // tighten them again.
      stopServer();
      ::chmod(dir_.c_str(), 0755);
      for (const char* f : files) ::chmod((dir_ / f).c_str(), 0644);
      startServer(testSettings());
    }
    // A second phone is needed because the first account is still in the reused database.
    registerAccount(loosened ? "13900139000" : "13800138000", "abcd");
    EXPECT_EQ(modeOf(dir_), 0700u);
    for (const char* f : files) {
      ASSERT_TRUE(std::filesystem::exists(dir_ / f)) << f;
      EXPECT_EQ(modeOf(dir_ / f), 0600u) << f;
    }
  }
}

}  // namespace
}  // namespace server::testing
