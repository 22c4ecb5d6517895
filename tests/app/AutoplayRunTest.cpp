// --autoplay run headless as the team runs it: progress lines, the CSV report
// and the summary, and the same report from two runs with the same seed; and
// started normally, through the start screen against a development server.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoStarter.h"
#include "server/GameServer.h"
#include "server/ServerSettings.h"
#include "server/SystemServerClock.h"
#include "server/TestSwitchMode.h"
#include "tests/support/engine/CommandRun.h"
#include "tests/support/engine/TempDir.h"

namespace {

std::string exe() { return std::string(TM_BINARY_DIR) + "/turret-merge"; }

// Reads the whole file as bytes. A file that cannot be opened gives an empty string and no error,
// so callers also check the row count or the content.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Splits at line feeds and drops them. A final line feed adds no empty entry, so a report with a
// header and four minutes gives five lines, not six.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Starts the game straight in Scene-Dev, with no server. The name picks both the data folder and
// the report file, so runs with different names in one TempDir share no saved state. The dummy SDL
// drivers remove the need for a display or a sound device.
engine::test::CommandRun autoplay(const engine::test::TempDir& dir, const std::string& name, const std::string& args) {
  return engine::test::CommandRun::run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + exe() +
                                       "' --headless --autoplay --scene Scene-Dev --data-dir '" +
                                       (dir / name).string() + "' --report '" + (dir / (name + ".csv")).string() +
                                       "' " + args);
}

TEST(AutoplayRunTest, SameSeedGivesTheSameReportAndEveryMinuteIsReported) {
  if (!std::filesystem::exists(exe())) GTEST_SKIP() << "turret-merge not built";
  engine::test::TempDir dir;
  const auto a = autoplay(dir, "a", "--seconds 240 --seed 7");
  const auto b = autoplay(dir, "b", "--seconds 240 --seed 7");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  const std::string csv = slurp(dir / "a.csv");
  // Compared byte for byte, so a column that depends on the machine or the clock would break this
  // test.
  EXPECT_EQ(csv, slurp(dir / "b.csv"));

  const auto rows = lines(csv);
  ASSERT_EQ(rows.size(), 5u) << csv;  // the header and four minutes
  EXPECT_EQ(rows[0],
            "sim_seconds,player_level,round,highest_item_level,coins,diamonds,profit_per_sec,live_enemies,purchases,"
            "merges,coins_earned");
  // Row 0 is the header, so the row index equals the minute. The comma is part of the prefix:
  // minute 1 must begin with "60,", and "600," would not pass.
  for (int minute = 1; minute <= 4; ++minute)
    EXPECT_EQ(rows[minute].rfind(std::to_string(minute * 60) + ",", 0), 0u) << rows[minute];
  EXPECT_EQ(csv.find("wall"), std::string::npos) << "the wall time would differ between runs";

  int progress = 0;
  // Each comparison adds 0 or 1. The summary line also starts with "autoplay ", so it has to be
  // ruled out or the count would be 5 and not 4.
  for (const auto& line : lines(a.out)) progress += line.rfind("autoplay ", 0) == 0 && line.rfind("autoplay summary", 0) != 0;
  EXPECT_EQ(progress, 4) << a.out;
  EXPECT_NE(a.out.find("autoplay summary: 240 simulated s"), std::string::npos) << a.out;
}

TEST(AutoplayRunTest, AFewMinutesReachPlayerLevelTwoAndAMergedLevelThreeTurret) {
  if (!std::filesystem::exists(exe())) GTEST_SKIP() << "turret-merge not built";
  engine::test::TempDir dir;
  const auto r = autoplay(dir, "run", "--seconds 180 --seed 1");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto rows = lines(slurp(dir / "run.csv"));
  ASSERT_EQ(rows.size(), 4u);
  int level = 0, round = 0, item = 0;
  // The starred field skips sim_seconds, and sscanf does not count skipped fields. The result is
  // therefore 3 when player_level, round and highest_item_level were all read.
  ASSERT_EQ(std::sscanf(rows.back().c_str(), "%*d,%d,%d,%d", &level, &round, &item), 3) << rows.back();
  EXPECT_GE(level, 2) << rows.back();
  EXPECT_GE(item, 3) << "the highest item level only rises by merging: " << rows.back();

  // Level 3 takes at least two merges and the boxes bought for them; every minute earns.
  int purchases = 0, merges = 0;
  // Starts at 1 to pass over the header. Purchases and merges are added up over the rows, as each
  // row holds the figures of its own minute.
  for (size_t i = 1; i < rows.size(); ++i) {
    int p = 0, m = 0;
    double earned = 0;
    // Skips the first eight columns, sim_seconds to live_enemies, and reads the last three. The
    // format follows the header's column order, so a column added or moved there needs the same
    // change here and in the sscanf calls that read the level.
    ASSERT_EQ(std::sscanf(rows[i].c_str(), "%*d,%*d,%*d,%*d,%*g,%*d,%*g,%*d,%d,%d,%lg", &p, &m, &earned), 3) << rows[i];
    purchases += p;
    merges += m;
    EXPECT_GT(earned, 0) << rows[i];
  }
  EXPECT_GE(merges, 2);
  EXPECT_GE(purchases, 1);
}

// Takes the level from the last row. A missing file, a report with only a header or an unreadable
// row gives -1, which fails the callers' check for level 2 or more.
int lastPlayerLevel(const std::filesystem::path& csv) {
  const auto rows = lines(slurp(csv));
  int level = 0;
  if (rows.size() < 2 || std::sscanf(rows.back().c_str(), "%*d,%d", &level) != 1) return -1;
  return level;
}

// A development server in this process (the real clock, quick hashing) with its SMS outbox on disk.
class AutoplayFullStartTest : public ::testing::Test {
 protected:
  AutoplayFullStartTest() { startServer("server"); }
  // Stops the server while its data folder still exists. Members go in reverse order of
  // declaration, so dir_, declared first, is removed after server_.
  ~AutoplayFullStartTest() override { server_->stop(); }

  // A server with its data (and outbox) in dir_/name, in place of the one running.
  void startServer(const std::string& name) {
    // The pointer is still null when the constructor calls this, hence the check. On later calls
    // the old server must be stopped before its object is replaced.
    if (server_) server_->stop();
    server::ServerSettings settings;
    settings.argon2OpsLimit = 1;
    // Eight MiB, together with a single pass, keeps each password hash cheap, so hashing takes
    // little of the time a start step is allowed.
    settings.argon2MemLimitBytes = 8 * 1024 * 1024;
    serverDir_ = dir_ / name;
    server_ = std::make_unique<server::GameServer>(settings, std::make_shared<server::SystemServerClock>(), serverDir_);
    // Port 0 lets the system choose a free port, and start returns the one in use. The port may
    // differ for each server, so base_ has to be read again after startServer.
    base_ = "http://127.0.0.1:" + std::to_string(server_->start(0));
  }

  // Runs the game from its start screen, as no scene is given. The name labels only the log and
  // the report. The data folder comes from the last parameter and is the same by default, so a
  // second call in one test finds the account the first one saved. An empty outbox means the one
  // of the server now running.
  engine::test::CommandRun play(const std::string& name, const std::string& server, const std::string& args,
                                const std::string& outbox = "", const std::string& game = "game") {
    return engine::test::CommandRun::run(
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + exe() + "' --headless --autoplay --seed 5 --server " + server +
        " --data-dir '" + (dir_ / game).string() + "' --sms-outbox '" +
        (outbox.empty() ? (serverDir_ / "sms_outbox.txt").string() : outbox) + "' --log-file '" +
        (dir_ / (name + ".log")).string() + "' --report '" + (dir_ / (name + ".csv")).string() + "' " + args);
  }

  engine::test::TempDir dir_;
  std::filesystem::path serverDir_;
  std::unique_ptr<server::GameServer> server_;
  std::string base_;
};

TEST_F(AutoplayFullStartTest, RegistersOnTheFirstRunPlaysToLevelTwoAndLogsInOnTheNext) {
  if (!std::filesystem::exists(exe())) GTEST_SKIP() << "turret-merge not built";
  // The seed is the one play() passes to the game, so this repeats the draw the game makes and
  // tells the test which name and password to look for. The two seeds must change together.
  auto rng = AutoStarter::RngFor(5);
  const AutoStarter::Account account = AutoStarter::MakeAccount(rng);

  // The data folder and the server are both new here, so there is no account to log in with.
  const auto first = play("first", base_, "--seconds 180");
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("scene: Scene-Init"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("autoplay: in the game scene after"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("registered " + account.name), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("autoplay summary: 180 simulated s"), std::string::npos)
      << "the run's seconds are the game's: " << first.out;
  // The report counts from the game scene: three whole minutes of play.
  const auto rows = lines(slurp(dir_ / "first.csv"));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3].rfind("180,", 0), 0u) << rows[3];
  EXPECT_GE(lastPlayerLevel(dir_ / "first.csv"), 2) << rows.back();
  // Looks through both output streams and the log, since any of them could carry the password.
  for (const std::string& text : {first.out, first.err, slurp(dir_ / "first.log")})
    EXPECT_EQ(text.find(account.password), std::string::npos) << "the password was written out";

  // Same server and same data folder as the first run, so the saved account must be used again.
  const auto second = play("second", base_, "--seconds 60");
  ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("logged in as " + account.name), std::string::npos) << second.out;
  // The absence tells something because a run that does register has this word in its log, as the
  // test with the wiped server checks.
  EXPECT_EQ(slurp(dir_ / "second.log").find("clientRegister"), std::string::npos) << "registered again";
  EXPECT_EQ(slurp(dir_ / "second.log").find("clientUserRealName"), std::string::npos) << "verified again";
  EXPECT_GE(lastPlayerLevel(dir_ / "second.csv"), 2) << "the saved progress goes on";
}

TEST_F(AutoplayFullStartTest, TwoSeededRunsFromTheStartGiveTheSameReport) {
  if (!std::filesystem::exists(exe())) GTEST_SKIP() << "turret-merge not built";
  // Each on a fresh server and fresh data: the start takes its own wall time, the game must not see it.
  ASSERT_EQ(play("a", base_, "--seconds 240", "", "game-a").exitCode, 0);
  // Also moves base_ and serverDir_ to the new server, so the next play() reads the matching
  // address and outbox.
  startServer("server-b");
  ASSERT_EQ(play("b", base_, "--seconds 240", "", "game-b").exitCode, 0);
  const std::string csv = slurp(dir_ / "a.csv");
  // The row count comes before the comparison because two missing reports would both read as empty
  // and count as equal.
  EXPECT_EQ(lines(csv).size(), 5u) << csv;
  EXPECT_EQ(csv, slurp(dir_ / "b.csv"));
}

TEST_F(AutoplayFullStartTest, ASavedAccountTheServerDoesNotKnowGivesWayToANewOne) {
  if (!std::filesystem::exists(exe())) GTEST_SKIP() << "turret-merge not built";
  ASSERT_EQ(play("first", base_, "--seconds 5").exitCode, 0);
  startServer("wiped");  // the server's data is gone; the game still remembers the account
  const auto r = play("again", base_, "--seconds 5");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("autoplay: in the game scene after"), std::string::npos) << r.out;
  // Matches only the word and not a name, so the test does not depend on which account is made the
  // second time.
  EXPECT_NE(r.out.find("registered "), std::string::npos) << r.out;
  EXPECT_NE(slurp(dir_ / "again.log").find("clientRegister"), std::string::npos);
}

TEST_F(AutoplayFullStartTest, AStepThatRunsOutEndsTheRunWithAMessage) {
  if (!std::filesystem::exists(exe())) GTEST_SKIP() << "turret-merge not built";
  // The server writes its codes under serverDir_, while the game is told to look in a folder that
  // this test never creates. Registration therefore waits for a code that does not arrive.
  const std::string outbox = (dir_ / "elsewhere" / "sms_outbox.txt").string();
  // The two-second limit applies to a step of the start, not to the 60 seconds of play, and keeps
  // the wait short.
  const auto r = play("lost", base_, "--seconds 60 --start-step-seconds 2", outbox);
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("checking the version and logging in or registering took longer than 2 s"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("no registration code for 1"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(outbox), std::string::npos) << r.err;
}

TEST_F(AutoplayFullStartTest, LogsInAgainWhenTheServerEndsTheSessionInTheGame) {
  if (!std::filesystem::exists(exe())) GTEST_SKIP() << "turret-merge not built";
  // Every version check answers the passive logout; the game scene's own check sends the player
  // back to the start screen over the grid.
  server_->setTestSwitch("/uploadfast/updateversion", server::TestSwitchMode::Code7777);
  const auto r = play("logout", base_, "--seconds 30");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const auto registered = r.out.find("registered ");
  ASSERT_NE(registered, std::string::npos) << r.out;
  // The search begins where the registration was found, so only a login printed after it counts.
  EXPECT_NE(r.out.find("logged in as ", registered), std::string::npos) << r.out;
  // The forced return to the start screen must not shorten the run: the full 30 simulated seconds
  // are still reported.
  EXPECT_NE(r.out.find("autoplay summary: 30 simulated s"), std::string::npos) << r.out;
}

TEST_F(AutoplayFullStartTest, AnUpdateTheServerAsksForEndsTheRunWithAMessage) {
  if (!std::filesystem::exists(exe())) GTEST_SKIP() << "turret-merge not built";
  // The installed version is one below the server's latest.
  std::string host = slurp(std::string(TM_SOURCE_DIR) + "/assets/host.json");
  const std::string current = "\"versionCode\": 30";
  const auto at = host.find(current);
  // When the shipped host.json moves to another version code, the test stops here, because replace
  // would throw on a position of npos. The two literals above and below then have to follow.
  ASSERT_NE(at, std::string::npos);
  host.replace(at, current.size(), "\"versionCode\": 29");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the game reads it.
  std::ofstream(dir_ / "old-host.json") << host;
  const auto r = play("old", base_, "--seconds 60 --host-config '" + (dir_ / "old-host.json").string() + "'");
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("the server asks for a newer version of the game (https://dl.example.com/"), std::string::npos)
      << r.err;
}

TEST_F(AutoplayFullStartTest, AServerThatCannotBeReachedEndsTheRunWithAMessage) {
  if (!std::filesystem::exists(exe())) GTEST_SKIP() << "turret-merge not built";
  // A port nobody listens on: bound, then let go.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and bind picks a free one; getsockname then tells which.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  // The socket has to be closed before the game runs. It never listened, so a connection to the
  // port is refused.
  close(s);
  // The port in the address is in network byte order and must be converted before it is printed.
  const std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

  const auto r = play("down", closed, "--seconds 60");
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("autoplay could not get into the game: the version check against " + closed + " failed"),
            std::string::npos)
      << r.err;
  // A run that never got into the game must not print a summary that looks like a result.
  EXPECT_EQ(r.out.find("autoplay summary"), std::string::npos) << r.out;
}

}  // namespace
