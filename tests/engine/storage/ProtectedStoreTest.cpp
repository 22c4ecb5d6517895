/*
 * Exercises an encrypting layer over a key-value store: writes seal a string under a key kept in a
 * separate file, and reads give back the text, or nullopt when the record is absent or cannot be
 * opened. The tests also look beneath that layer, at raw records, database files, the log and the
 * key file. One test uses SQLite to inspect the bytes on disk; the others keep records in memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "engine/log/Logger.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/support/engine/TempDir.h"

namespace {

using namespace engine;

std::string fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ProtectedStore, OnlyCiphertextReachesTheDatabaseAndItsJournal) {
  test::TempDir dir;
  const auto paths = DataPaths::under(dir.path());
  const std::string secret = "Pa55word-独一无二-7f3a9c";
  ScopedLogCapture logs;
  {
    auto kv = std::make_shared<SqliteKeyValueStore>(paths.storeFile());
    ProtectedStore ps(kv, paths.protectedKeyFile());
    ps.write("account_pwd", secret);
    EXPECT_EQ(ps.read("account_pwd"), secret);
    // kv is the store that ps writes to, so this reads the raw record.
    EXPECT_NE(kv->getString("account_pwd"), secret);

    // Before the checkpoint the record sits in the WAL; after it in the file.
    const std::string wal = fileBytes(paths.storeFile().string() + "-wal");
    // An empty or absent WAL would let the searches below pass without testing anything.
    ASSERT_FALSE(wal.empty());
    EXPECT_EQ(wal.find(secret), std::string::npos);
    // The ASCII part is also searched alone, so a leak is noticed even if the other characters
    // were stored in another encoding.
    EXPECT_EQ(wal.find("Pa55word"), std::string::npos);
    kv->flush();
    EXPECT_EQ(fileBytes(paths.storeFile()).find("Pa55word"), std::string::npos);
  }
  EXPECT_FALSE(logs.contains("Pa55word"));

  struct stat st{};
  ASSERT_EQ(::stat(paths.protectedKeyFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Reopened with the same key file: the secret comes back.
  auto kv = std::make_shared<SqliteKeyValueStore>(paths.storeFile());
  // A new ProtectedStore has nothing left from the first one, so the key must come from the file.
  EXPECT_EQ(ProtectedStore(kv, paths.protectedKeyFile()).read("account_pwd"), secret);
}

TEST(ProtectedStore, FreshNoncePerWrite) {
  test::TempDir dir;
  auto kv = std::make_shared<MemoryKeyValueStore>();
  ProtectedStore ps(kv, dir / "k");
  ps.write("account_pwd", "same");
  const std::string first = kv->getString("account_pwd");
  ps.write("account_pwd", "same");
  // Equal text must not give equal records, or the database would show that a value was set again
  // unchanged.
  EXPECT_NE(kv->getString("account_pwd"), first);
  EXPECT_EQ(ps.read("account_pwd"), "same");
  ps.write("empty", "");
  // An empty string is a value of its own, distinct from the nullopt that an erased key gives.
  EXPECT_EQ(ps.read("empty"), "");
  ps.erase("account_pwd");
  EXPECT_EQ(ps.read("account_pwd"), std::nullopt);
}

TEST(ProtectedStore, MissingWrongOrDamagedKeysReadAsNoValue) {
  test::TempDir dir;
  auto kv = std::make_shared<MemoryKeyValueStore>();
  ProtectedStore(kv, dir / "k1").write("account_pwd", "secret");

  EXPECT_EQ(ProtectedStore(kv, dir / "other-key").read("account_pwd"), std::nullopt);  // wrong key

  std::filesystem::remove(dir / "k1");  // missing key: a new one is made
  // The new key cannot open a record sealed with the old one, so the value counts as absent and
  // nothing is thrown.
  EXPECT_EQ(ProtectedStore(kv, dir / "k1").read("account_pwd"), std::nullopt);

  ProtectedStore ps(kv, dir / "k1");
  for (const char* damaged : {"", "plain text", "sb1:", "sb1:!!!!", "sb1:AAAA", "sb1:c2hvcnQ="}) {
    kv->setString("account_pwd", damaged);
    EXPECT_EQ(ps.read("account_pwd"), std::nullopt) << damaged;
  }
  kv->setInt("account_pwd", 5);
  EXPECT_EQ(ps.read("account_pwd"), std::nullopt);
  EXPECT_EQ(ps.read("never-written"), std::nullopt);
}

TEST(ProtectedStore, ACutShortKeyFileIsReplaced) {
  test::TempDir dir;
  // The temporary stream closes at the end of this statement, so the five bytes are on disk before
  // the store looks for its key.
  std::ofstream(dir / "k") << "short";
  auto kv = std::make_shared<MemoryKeyValueStore>();
  ProtectedStore ps(kv, dir / "k");
  ps.write("a", "b");
  EXPECT_EQ(ps.read("a"), "b");
  EXPECT_EQ(std::filesystem::file_size(dir / "k"), 32u);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "k.damaged"));
}

}  // namespace
