// The store's start-up check, its rotated backups and the restore of a damaged store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/log/Logger.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/storage/StoreBackup.h"
#include "tests/support/engine/TempDir.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

std::string fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

const auto kNow = std::chrono::system_clock::from_time_t(1704164645);  // 2024-01-02 03:04:05 UTC

// Each test plays one or more starts of the game in a temporary directory. The round number goes
// into a plain row and into the secret, so a later read tells which start's store is on disk.
class StoreBackupTest : public ::testing::Test {
 protected:
  // One start of the game: the check, then the store opened and written as the game would.
  StoreBackup::Result start(int round, std::chrono::system_clock::time_point now = kNow) {
    // The check must come before the store is opened, since it may copy or replace the database
    // file. kv and secrets are closed on return, so the next start finds no open connection.
    StoreBackup::Result r = StoreBackup::atStart(paths.storeFile(), now);
    auto kv = std::make_shared<SqliteKeyValueStore>(paths.storeFile());
    ProtectedStore secrets(kv, paths.protectedKeyFile());
    kv->setInt("round", round);
    // Enough rows for several pages, so a damaged page is not the only page.
    for (int i = 0; i < 200; ++i) kv->setString("row" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    secrets.write("account_pwd", "secret-" + std::to_string(round));
    return r;
  }
  // Opening creates the store if it is gone, and -1 means that it holds no round.
  int storedRound() {
    auto kv = std::make_shared<SqliteKeyValueStore>(paths.storeFile());
    return kv->getInt("round", -1);
  }
  // Needs both the record and the key file that sealed it; either one alone gives nullopt.
  std::optional<std::string> storedSecret() {
    auto kv = std::make_shared<SqliteKeyValueStore>(paths.storeFile());
    return ProtectedStore(kv, paths.protectedKeyFile()).read("account_pwd");
  }

  // dir must stay above paths: members are initialised in declaration order, and paths is built
  // from dir.
  test::TempDir dir;
  DataPaths paths = DataPaths::under(dir.path());
};

TEST_F(StoreBackupTest, EachGoodStartKeepsTheLastThreeCopiesAndNeverTheKey) {
  // The first start finds no store, so there is nothing to copy.
  EXPECT_EQ(start(1).outcome, StoreBackup::Outcome::Fresh);
  for (int round = 2; round <= 5; ++round) EXPECT_EQ(start(round).outcome, StoreBackup::Outcome::Kept);
  // Backup n holds the store as the start n rounds back found it.
  for (int n = 1; n <= 3; ++n) {
    const fs::path b = StoreBackup::backupFile(paths.storeFile(), n);
    ASSERT_TRUE(fs::exists(b)) << b;
    EXPECT_EQ(StoreBackup::check(b), "");
    // Start 5 found round 4, so copy 1 holds 4, copy 2 holds 3 and copy 3 holds 2; round 1 has
    // been rotated out.
    EXPECT_EQ(SqliteKeyValueStore(b).getInt("round"), 5 - n);
    struct stat st{};
    ASSERT_EQ(::stat(b.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << b;
  }
  EXPECT_FALSE(fs::exists(StoreBackup::backupFile(paths.storeFile(), 4)));
  const std::string key = fileBytes(paths.protectedKeyFile());
  // The search below needs real bytes: an empty key would be found in every file.
  ASSERT_EQ(key.size(), 32u);
  // Each entry in the data directory is checked by name and by content, so the key file itself
  // must live elsewhere.
  for (const auto& entry : fs::directory_iterator(paths.dataDir)) {
    EXPECT_EQ(entry.path().filename().string().find("key"), std::string::npos) << entry.path();
    EXPECT_EQ(fileBytes(entry.path()).find(key), std::string::npos) << entry.path();
  }
}

TEST_F(StoreBackupTest, ADamagedStoreIsMovedAsideAndTheNewestGoodBackupRestored) {
  struct Damage {
    const char* why;
    std::function<void(const fs::path&)> apply;
  };
  const Damage damages[] = {
      {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
      {"zeroed pages",
       [](const fs::path& p) {
         std::string bytes = fileBytes(p);
         ASSERT_GT(bytes.size(), 4096u * 3);
         // The first 4096 bytes stay, SQLite header included, so the file still looks like a
         // database; the damage lies in the 8192 bytes after them.
         std::fill(bytes.begin() + 4096, bytes.begin() + 4096 * 3, '\0');
         writeBytes(p, bytes);
       }},
      {"garbage", [](const fs::path& p) { writeBytes(p, std::string(20000, '\x5a') + "not a database"); }},
      {"empty file", [](const fs::path& p) { writeBytes(p, ""); }},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.why);
    // Clearing the directory keeps the cases apart: a damaged file left from the same second would
    // change the name expected below.
    fs::remove_all(dir.path());
    start(1);
    start(2);  // backup-1 now holds round 1
    start(3);  // backup-1 round 2, backup-2 round 1
    d.apply(paths.storeFile());
    // A newest backup that is itself damaged is passed over.
    writeBytes(StoreBackup::backupFile(paths.storeFile(), 1), "junk");
    ScopedLogCapture logs;
    // atStart is called directly because start would write a new round over the restored one.
    const StoreBackup::Result r = StoreBackup::atStart(paths.storeFile(), kNow);
    EXPECT_EQ(r.outcome, StoreBackup::Outcome::Restored) << r.problem;
    EXPECT_FALSE(r.problem.empty());
    EXPECT_EQ(r.damagedFile, paths.dataDir / "store.db.damaged-20240102T030405Z");
    EXPECT_TRUE(fs::exists(r.damagedFile));
    EXPECT_EQ(r.restoredFrom, StoreBackup::backupFile(paths.storeFile(), 2));
    // The store held round 3 and backup 1 is junk, so backup 2 brings back round 1.
    EXPECT_EQ(storedRound(), 1);
    EXPECT_EQ(storedSecret(), "secret-1") << "the key file still opens the restored secrets";
    EXPECT_TRUE(logs.contains("store.db.damaged-20240102T030405Z"));
    EXPECT_TRUE(logs.contains("restored the backup store.db.backup-2"));
  }
}

TEST_F(StoreBackupTest, WithoutAGoodBackupTheGameStartsEmptyAndKeepsEveryDamagedFile) {
  // A single start makes no backup, so the damage below has nothing to be restored from.
  start(1);
  writeBytes(paths.storeFile(), "garbage one");
  const StoreBackup::Result first = StoreBackup::atStart(paths.storeFile(), kNow);
  EXPECT_EQ(first.outcome, StoreBackup::Outcome::Emptied);
  EXPECT_FALSE(fs::exists(paths.storeFile()));
  // This read also creates a new store at the path, which the next line replaces with garbage.
  EXPECT_EQ(storedRound(), -1) << "opens as a new, empty store";
  writeBytes(paths.storeFile(), "garbage two");
  const StoreBackup::Result second = StoreBackup::atStart(paths.storeFile(), kNow);
  // Both checks are given kNow, so the timestamp alone cannot tell the two names apart.
  EXPECT_NE(second.damagedFile, first.damagedFile) << "the same second does not overwrite the first";
  EXPECT_EQ(fileBytes(first.damagedFile), "garbage one");
  EXPECT_EQ(fileBytes(second.damagedFile), "garbage two");
}

}  // namespace
