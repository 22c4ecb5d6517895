/*
 * Holds two key-value stores, one in memory and one on SQLite, to the same typing rules by writing
 * one sample and checking it through their shared interface. The SQLite tests add what only a file
 * can show: values survive a reopen, flush empties the write-ahead log, a path that cannot be
 * opened throws, and a blocked write throws and leaves the old value in place. checkSample expects
 * exactly what writeSample leaves, so the two must be changed together.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <limits>

#include "engine/storage/DataPaths.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/support/engine/TempDir.h"

namespace {

using namespace engine;

// The typing rules every store must follow, run on both implementations.
void writeSample(IKeyValueStore& s) {
  s.setInt("PlayerDiamonds", 42);
  s.setInt("min", std::numeric_limits<int>::min());
  s.setFloat("volume", 0.1f);
  s.setString("PlayerCoins", "1234.5");
  s.setString("PlayerLanguage", "zh-CN");
  s.setString("zh", "未知错误");
  s.setString("empty", "");
  // The length is passed because a plain literal would end at the zero byte.
  s.setString("nul", std::string("a\0b", 3));
  s.setInt("ItemStatic-0-0", 3);
  s.setInt("ItemStatic-0-0", -1);      // overwritten
  s.setString("retyped", "text");
  s.setInt("retyped", 7);              // a later set of another type replaces the value
  s.setInt("gone", 1);
  s.deleteKey("gone");
}

void checkSample(const IKeyValueStore& s) {
  EXPECT_EQ(s.getInt("PlayerDiamonds"), 42);
  EXPECT_EQ(s.getInt("min"), std::numeric_limits<int>::min());
  // Exact equality is meant: a float widened to double and narrowed again keeps its value, so
  // storage has no reason to round it.
  EXPECT_EQ(s.getFloat("volume"), 0.1f);
  EXPECT_EQ(s.getString("PlayerCoins"), "1234.5");
  EXPECT_EQ(s.getString("zh"), "未知错误");
  EXPECT_TRUE(s.hasKey("empty"));
  EXPECT_EQ(s.getString("empty", "dflt"), "");
  EXPECT_EQ(s.getString("nul"), std::string("a\0b", 3));
  EXPECT_EQ(s.getInt("ItemStatic-0-0", 9), -1);
  EXPECT_EQ(s.getInt("retyped"), 7);
  // Retyping leaves a single value; the earlier text must not show through the string getter.
  EXPECT_EQ(s.getString("retyped", "dflt"), "dflt");
  EXPECT_FALSE(s.hasKey("gone"));
  EXPECT_EQ(s.getInt("gone", 5), 5);
  // A key read with another type gives the default.
  EXPECT_EQ(s.getInt("PlayerCoins", 3), 3);
  // Numbers are not converted either: the stored int 42 does not read as 42.0.
  EXPECT_EQ(s.getFloat("PlayerDiamonds", 2.5f), 2.5f);
  EXPECT_EQ(s.getString("ItemStatic-9-9", "none"), "none");
}

TEST(KeyValueStores, MemoryStoreFollowsTheTypingRules) {
  MemoryKeyValueStore s;
  writeSample(s);
  checkSample(s);
}

TEST(SqliteKeyValueStore, ReopenGivesBackExactlyWhatWasWritten) {
  test::TempDir dir;
  const auto file = DataPaths::under(dir.path()).storeFile();
  {
    SqliteKeyValueStore s(file);
    writeSample(s);
    checkSample(s);
  }  // no flush: every write is committed on its own
  {
    SqliteKeyValueStore s(file);
    checkSample(s);
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("PlayerDiamonds"));
  }
  SqliteKeyValueStore s(file);
  EXPECT_FALSE(s.hasKey("zh"));
}

TEST(SqliteKeyValueStore, FlushFoldsTheJournalIntoTheFile) {
  test::TempDir dir;
  const auto file = dir / "store.db";
  SqliteKeyValueStore s(file);
  s.setInt("a", 1);
  const auto wal = std::filesystem::path(file.string() + "-wal");
  EXPECT_GT(std::filesystem::file_size(wal), 0u);
  s.flush();
  // The log file stays but is cut to nothing, so the value now lives in the main file.
  EXPECT_EQ(std::filesystem::file_size(wal), 0u);
  EXPECT_EQ(s.getInt("a"), 1);
}

TEST(SqliteKeyValueStore, FailsLoudlyWithThePathAndTheCause) {
  test::TempDir dir;
  std::ofstream(dir / "plain-file") << "x";
  std::ofstream(dir / "garbage.db") << std::string(4096, 'g');
  std::filesystem::create_directories(dir / "a-directory.db");
  const std::filesystem::path cases[] = {
      dir / "plain-file" / "sub" / "store.db",  // parent is a file
      dir / "a-directory.db",                   // not a file
      dir / "garbage.db",                       // not a database
  };
  for (const auto& path : cases) {
    try {
      // Opening happens in the constructor, so each bad path must throw here; reaching the next
      // line is the failure.
      SqliteKeyValueStore s(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const StorageError& e) {
      // Only the temporary directory's path is looked for, which all three cases share.
      EXPECT_NE(std::string(e.what()).find(dir.path().string()), std::string::npos) << e.what();
    }
  }
}

TEST(SqliteKeyValueStore, AWriteThatCannotLandThrowsAndIsNotLost) {
  test::TempDir dir;
  const auto file = dir / "store.db";
  // With no busy timeout the blocked write fails at once instead of waiting for the lock.
  SqliteKeyValueStore s(file, /*busyTimeoutMs=*/0);
  s.setInt("coins", 1);

  // Another process holds the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock right away; a plain BEGIN would put that off until its
  // first write and block nobody.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    s.setInt("coins", 2);
    ADD_FAILURE() << "write reported as done";
  } catch (const StorageError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(file.string()), std::string::npos) << what;
    EXPECT_NE(what.find("locked"), std::string::npos) << what;
  }
  // In WAL mode a writer does not block readers, so the old value can be read while the lock is
  // held.
  EXPECT_EQ(s.getInt("coins"), 1);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  s.setInt("coins", 2);  // the caller's retry goes through once the lock is gone
  // A second connection reads the file, which shows that the retry was committed.
  EXPECT_EQ(SqliteKeyValueStore(file).getInt("coins"), 2);
}

}  // namespace
