// The turret-merge executable's answers to wrong input: usage errors exit 2
// with a message that says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/engine/CommandRun.h"
#include "tests/support/engine/TempDir.h"

namespace {

// Runs the built program once for each bad command line, since exit codes and stderr can't be seen
// from inside the test process.
TEST(AppExecutableTest, WrongInputExitsTwoWithAClearMessage) {
  const std::string exe = std::string(TM_BINARY_DIR) + "/turret-merge";
  if (!std::filesystem::exists(exe)) GTEST_SKIP() << "turret-merge not built";
  engine::test::TempDir dir;
  // Three bad host configs: one without appInfo, one where it is a number, and one with its fields
  // at the top level. The empty one also serves as a file that holds no save code.
  std::ofstream(dir / "empty.json") << "{}";
  std::ofstream(dir / "number.json") << R"({"appInfo": 5})";
  std::ofstream(dir / "flat.json") << R"({"deviceToken": "t", "versionCode": 30, "gameId": "8002"})";
  struct Case {
    std::string args;
    // A part of the message is enough; it is searched for anywhere in stderr.
    std::string says;
  } cases[] = {
      {"--frames abc", "--frames: expected a whole number of frames"},
      {"--frames 2.5", "--frames: expected a whole number of frames"},
      {"--seconds x", "--seconds: expected a number of seconds"},
      {"--seed -4", "--seed: expected a whole number of seed"},
      {"--report " + (dir / "r.csv").string(), "--report requires --autoplay"},
      {"--autoplay --report " + (dir / "no" / "such" / "r.csv").string(), "cannot write the report"},
      {"--sms-outbox " + (dir / "outbox.txt").string(), "--sms-outbox requires --autoplay"},
      {"--autoplay --start-step-seconds 0", "--start-step-seconds: expected a number of seconds above 0"},
      {"--start-step-seconds 5", "--start-step-seconds requires --autoplay"},
      {"--scene nosuch", "unknown scene \"nosuch\"; the scenes are \"Scene-Init\", \"Scene-Loading\""},
      {"--host-config " + (dir / "empty.json").string(), "\"appInfo\" is missing"},
      {"--host-config " + (dir / "number.json").string(), "\"appInfo\" must be an object"},
      {"--host-config " + (dir / "flat.json").string(), (dir / "flat.json").string()},
      {"--export-save " + (dir / "no" / "such" / "code.txt").string(),
       "--export-save: cannot write \"" + (dir / "no" / "such" / "code.txt").string() + "\": No such file or directory"},
      {"--export-save " + dir.path().string(), "--export-save: cannot write"},
      {"--import-save " + (dir / "missing.txt").string(), "--import-save: cannot read"},
      {"--import-save " + (dir / "empty.json").string(), "refused, nothing changed: not a save code"},
      {"--import-save /dev/zero", "refused, nothing changed: not a save code"},
      {"--import-save " + dir.path().string(), "--import-save: cannot read \"" + dir.path().string() + "\": Is a directory"},
      {"--export-save a.txt --import-save b.txt", "excludes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The dummy SDL drivers let it run without a display or sound device. The case's arguments go
    // last and unquoted so that the shell splits them into options; a path in them must therefore
    // hold no spaces. The data directory is the temporary one, which keeps real saves out of
    // reach.
    const auto r = engine::test::CommandRun::run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + exe +
                                         "' --headless --frames 1 --data-dir '" + dir.path().string() + "' " + c.args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // Bounds the message for inputs such as /dev/zero, whose content never ends and must not be
    // echoed.
    EXPECT_LT(r.err.size(), 4000u) << "no endless figures";
  }
}

}  // namespace
