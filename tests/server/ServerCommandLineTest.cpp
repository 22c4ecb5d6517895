// turret-merge-server's command line: wrong flags exit 2 like the game's, and
// the shipped settings are found from any working directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/engine/CommandRun.h"
#include "tests/support/engine/TempDir.h"

namespace {

class ServerCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(exe_)) GTEST_SKIP() << "turret-merge-server not built";
  }
  std::string exe_ = std::string(TM_BINARY_DIR) + "/turret-merge-server";
};

TEST_F(ServerCommandLineTest, WrongFlagsExitTwo) {
  for (const char* args : {"--port abc", "--port 70000", "--no-such-flag", "--config"}) {
    SCOPED_TRACE(args);
    const auto r = engine::test::CommandRun::run("'" + exe_ + "' " + args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
  }
}

TEST_F(ServerCommandLineTest, TheShippedSettingsAreFoundFromAnotherDirectory) {
  engine::test::TempDir dir;
  // Stopped as soon as it is ready (or gone); only the settings it found are looked at.
  const std::string d = dir.path().string();
  const auto r = engine::test::CommandRun::run(
      "cd '" + d + "' && { '" + exe_ + "' --port 0 --quiet --data-dir '" + d + "' >ready.txt & pid=$!; " +
      "for i in $(seq 1 200); do grep -q listening ready.txt && break; kill -0 $pid 2>/dev/null || break; sleep 0.05; done; " +
      "kill $pid 2>/dev/null; wait $pid; cat ready.txt; }");
  EXPECT_EQ(r.err.find("not found"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("listening on http://127.0.0.1:"), std::string::npos) << r.out << r.err;
}

}  // namespace
