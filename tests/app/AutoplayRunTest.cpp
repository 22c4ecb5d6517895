// --autoplay run headless as the team runs it: progress lines, the CSV report
// and the summary, and the same report from two runs with the same seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/engine/CommandRun.h"
#include "tests/support/engine/TempDir.h"

namespace {

std::string exe() { return std::string(TM_BINARY_DIR) + "/turret-merge"; }

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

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
  EXPECT_EQ(csv, slurp(dir / "b.csv"));

  const auto rows = lines(csv);
  ASSERT_EQ(rows.size(), 5u) << csv;  // the header and four minutes
  EXPECT_EQ(rows[0], "sim_seconds,player_level,round,highest_item_level,coins,diamonds,profit_per_sec,live_enemies");
  for (int minute = 1; minute <= 4; ++minute)
    EXPECT_EQ(rows[minute].rfind(std::to_string(minute * 60) + ",", 0), 0u) << rows[minute];
  EXPECT_EQ(csv.find("wall"), std::string::npos) << "the wall time would differ between runs";

  int progress = 0;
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
  ASSERT_EQ(std::sscanf(rows.back().c_str(), "%*d,%d,%d,%d", &level, &round, &item), 3) << rows.back();
  EXPECT_GE(level, 2) << rows.back();
  EXPECT_GE(item, 3) << "the highest item level only rises by merging: " << rows.back();
}

}  // namespace
