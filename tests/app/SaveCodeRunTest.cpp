// The save code on a store the game really played: every key a seeded session
// writes is one the save code knows (so an export leaves nothing behind), the
// executable's --export-save and --import-save carry all of them to another
// data folder, and a damaged code changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "data/save/SaveCode.h"
#include "data/save/SaveKeyRegistry.h"
#include "start/session/LOCAL_KEY_NAME.h"
#include "tests/support/engine/CommandRun.h"
#include "tests/support/engine/TempDir.h"

namespace {

using engine::test::CommandRun;

std::string exe() { return std::string(TM_BINARY_DIR) + "/turret-merge"; }

// Each call is a process of its own, so one run passes its state to the next only through the
// files under root.
CommandRun game(const std::filesystem::path& root, const std::string& args) {
  return CommandRun::run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + exe() + "' --headless --data-dir '" +
                         root.string() + "' " + args);
}

// One line per stored row: key, type and value (texts in hex), in key order.
std::set<std::string> Rows(const std::filesystem::path& root) {
  // SQLite's quote() writes a blob as hex, so a line break inside it cannot split a row in two.
  // The kind is part of the row, so a value that comes back with another type counts as a
  // difference.
  const CommandRun r = CommandRun::run("sqlite3 '" + (root / "data" / "store.db").string() +
                                       "' 'SELECT key || \"|\" || kind || \"|\" || quote(value) FROM kv'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The query gives no order; the set sorts the rows, which makes two stores comparable.
  std::set<std::string> rows;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) rows.insert(line);
  return rows;
}

// Takes the text before the first bar: "is_agree_person_key|0|1" gives "is_agree_person_key".
std::string KeyOf(const std::string& row) { return row.substr(0, row.find('|')); }

// These two keys belong to the publisher's part of the store. They are left out of the save code
// and an import must not touch them, so the checks below treat them apart from the game's own
// keys.
bool IsPublisherKey(const std::string& key) {
  return key == ConstValue::LOCAL_KEY_NAME::isAgreePerson || key == ConstValue::LOCAL_KEY_NAME::account_pwd;
}

std::set<std::string> GameRows(const std::set<std::string>& rows) {
  std::set<std::string> out;
  for (const auto& row : rows)
    if (!IsPublisherKey(KeyOf(row))) out.insert(row);
  return out;
}

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SaveCodeRun, EveryKeyAPlayedGameWritesGoesIntoTheCodeAndComesBackInAnotherFolder) {
  if (!std::filesystem::exists(exe())) GTEST_SKIP() << "turret-merge not built";
  if (CommandRun::run("command -v sqlite3").exitCode != 0) GTEST_SKIP() << "the sqlite3 command is missing";
  engine::test::TempDir dir;
  const auto played = dir / "played";
  // Half an hour of play, then every settings switch, then the publisher's consent.
  ASSERT_EQ(game(played, "--scene Scene-Dev --autoplay --seed 7 --seconds 1800").exitCode, 0);
  ASSERT_EQ(game(played, "--scene Scene-Dev --frames 420 --press btnSettings --press btnSound --press btnMusic "
                         "--press btnNotification --press btnBattery --press btnNotationEngineering "
                         "--press btnLanguageEn --press btnCloseSettings")
                .exitCode,
            0);
  ASSERT_EQ(game(played, "--accept-consent --frames 60").exitCode, 0);

  const std::set<std::string> rows = Rows(played);
  std::set<std::string> keys;
  for (const auto& row : rows) keys.insert(KeyOf(row));
  // A sample of keys from the three runs. Without it, a session that wrote nothing would pass the
  // check on unknown keys below.
  for (const char* expected : {"ItemStatic-0-0", "StatMerges", "IsSoundOn", "IsBatteryOn", "NumberNotation",
                               "PlayerLanguage", "is_agree_person_key"})
    EXPECT_TRUE(keys.count(expected)) << "the session should have written " << expected;
  // A new key that the game stores must be entered in SaveKeyRegistry, or this fails as soon as
  // the session writes it.
  for (const auto& key : keys)
    EXPECT_TRUE(IsPublisherKey(key) || SaveKeyRegistry::Find(key)) << key << " is written by the game but unknown to the save code";

  const CommandRun exported = game(played, "--export-save '" + (dir / "code.txt").string() + "'");
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  const std::string code = Slurp(dir / "code.txt");
  const SaveCode::Decoded decoded = SaveCode::Decode(code);
  // Stops here on a problem, since the values of a code that did not decode prove nothing.
  ASSERT_EQ(decoded.problem, SaveCode::Problem::None);
  // Compares counts, so a value that the decoder left out shows up as one too few.
  EXPECT_EQ(decoded.values.size(), GameRows(rows).size()) << "every stored game value fits its range";
  EXPECT_EQ(decoded.values.count("is_agree_person_key"), 0u);

  const auto fresh = dir / "fresh";
  // Gives the target folder a consent value of its own before the import, so that the test can see
  // whether it survives.
  ASSERT_EQ(game(fresh, "--accept-consent --frames 60").exitCode, 0);
  const CommandRun imported = game(fresh, "--import-save '" + (dir / "code.txt").string() + "'");
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  // Whole rows are compared: key, kind and value. Rows the fresh game wrote must therefore be
  // replaced or removed where the played store differs.
  EXPECT_EQ(GameRows(Rows(fresh)), GameRows(rows));
  EXPECT_TRUE(Rows(fresh).count("is_agree_person_key|0|1")) << "the publisher's values stay";
  bool backup = false;
  // Only the prefix of the file name is checked, as the rest may vary from run to run.
  for (const auto& f : std::filesystem::directory_iterator(fresh / "data"))
    backup = backup || f.path().filename().string().rfind("save-backup-", 0) == 0;
  EXPECT_TRUE(backup);

  std::string damaged = code;
  // Replaces the middle character with Q, or with R if it is already Q. The code keeps its length
  // but is certain to differ.
  damaged[code.size() / 2] = damaged[code.size() / 2] == 'Q' ? 'R' : 'Q';
  std::ofstream(dir / "damaged.txt") << damaged;
  // Taken just before the refused import, so the last check compares the store with its state at
  // that moment.
  const std::set<std::string> before = Rows(played);
  const CommandRun refused = game(played, "--import-save '" + (dir / "damaged.txt").string() + "'");
  // The refusal has to show in the exit code as well as in the message, so that a script can tell.
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("damaged or incomplete"), std::string::npos) << refused.err;
  EXPECT_EQ(Rows(played), before);
}

}  // namespace
