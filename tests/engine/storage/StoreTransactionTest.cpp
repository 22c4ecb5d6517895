// A transaction keeps all of its writes or none, on both stores.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/support/engine/TempDir.h"

namespace {

using namespace engine;

// dir is declared first, so the directory exists before sqlite builds its path from it, and it is
// destroyed after both stores.
struct Stores {
  test::TempDir dir;
  std::unique_ptr<IKeyValueStore> memory = std::make_unique<MemoryKeyValueStore>();
  std::unique_ptr<IKeyValueStore> sqlite = std::make_unique<SqliteKeyValueStore>(dir / "store.db");
};

void before(IKeyValueStore& s) {
  s.setInt("PlayerLevel", 4);
  s.setString("PlayerCoins", "12.5");
  s.setInt("account", 1);
}

// One delete, one overwrite and one new key cover the three ways a write can need undoing.
// "account" is left out, so the test can see that a commit leaves other keys alone.
void rewrite(IKeyValueStore& s) {
  s.deleteKey("PlayerLevel");
  s.setString("PlayerCoins", "99");
  s.setInt("ItemStatic-0-0", 7);
}

TEST(StoreTransaction, AllWritesStayOrNoneDo) {
  Stores stores;
  for (IKeyValueStore* s : {stores.memory.get(), stores.sqlite.get()}) {
    before(*s);
    EXPECT_THROW(s->transaction([&] {
      rewrite(*s);
      throw std::runtime_error("refused half-way");
    }),
                 std::runtime_error);
    // The fallback of -1 would come back here if the delete had outlived the rollback.
    EXPECT_EQ(s->getInt("PlayerLevel", -1), 4);
    EXPECT_EQ(s->getString("PlayerCoins"), "12.5");
    EXPECT_FALSE(s->hasKey("ItemStatic-0-0"));

    s->transaction([&] { rewrite(*s); });
    EXPECT_FALSE(s->hasKey("PlayerLevel"));
    EXPECT_EQ(s->getString("PlayerCoins"), "99");
    EXPECT_EQ(s->getInt("ItemStatic-0-0"), 7);
    EXPECT_EQ(s->getInt("account"), 1);
  }
}

TEST(StoreTransaction, SqliteKeepsACommittedOneAcrossAReopenAndRefusesANestedOne) {
  test::TempDir dir;
  {
    SqliteKeyValueStore s(dir / "store.db");
    before(s);
    s.transaction([&] { rewrite(s); });
    // The inner call throws inside the outer callback, so the same StorageError also ends the
    // outer transaction.
    EXPECT_THROW(s.transaction([&] { s.transaction([] {}); }), StorageError);
    s.setInt("after", 1);  // the store still writes after the refused one
  }
  // The block above has destroyed the first store, so these values come from the file.
  SqliteKeyValueStore again(dir / "store.db");
  EXPECT_EQ(again.getString("PlayerCoins"), "99");
  EXPECT_FALSE(again.hasKey("PlayerLevel"));
  EXPECT_EQ(again.getInt("after"), 1);
}

}  // namespace
