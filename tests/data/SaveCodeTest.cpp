// The save code: every game key out and back in, never the publisher layer's
// values; a code that is damaged, truncated, newer or holds a bad value is
// refused with nothing changed; an import keeps the old save as a backup.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "data/save/SaveCode.h"
#include "data/save/SaveKeyRegistry.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/text/Base64.h"
#include "engine/text/Sha256.h"
#include "start/session/LOCAL_KEY_NAME.h"
#include "tests/support/engine/TempDir.h"
#include "ui/GameScene.h"

namespace {

using Problem = SaveCode::Problem;
using Kind = SaveKeyRegistry::Kind;
// Backup names are built from this time, so the import test can spell out the full file name it
// expects. Changing the value means changing that name too.
constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00:00 UTC
const char* kSecret = "sealed-password-text";

// A value in range for every key the game has, different from key to key.
void FillEveryKey(engine::IKeyValueStore& store, int salt) {
  // The counter moves on before each key, so neighbouring keys differ, and two fills with the same
  // salt give the same values. Tests use that to build an expected store or a second identical
  // one.
  int n = salt;
  for (const std::string& key : SaveKeyRegistry::AllKeys()) {
    const SaveKeyRegistry::Entry& e = *SaveKeyRegistry::Find(key);
    ++n;
    switch (e.kind) {
      case Kind::Int: {
        // Widened before subtracting, because max - min + 1 over a wide int range would overflow
        // int. The remainder then keeps the value inside the bounds: with min 1 and max 30 the
        // span is 30, and n = 31 gives 1 + 31 % 30 = 2.
        const long long span = static_cast<long long>(e.max) - e.min + 1;
        store.setInt(key, static_cast<int>(e.min + n % span));
        break;
      }
      case Kind::Amount: store.setString(key, std::to_string(n) + ".25"); break;
      // Odd counters give a date with a clock time and even ones a bare date, so both shapes have
      // to survive the trip.
      case Kind::Time: store.setString(key, n % 2 ? "03/07/2024 14:05:09" : "01/01/2000"); break;
      case Kind::Language: store.setString(key, n % 2 ? "en" : "zh-CN"); break;
      // The sum is computed as int and has room for about 128 million more before it overflows,
      // far beyond what the salts and the key count add.
      case Kind::Digits: store.setString(key, std::to_string(2019052801 + n)); break;
    }
  }
}

// Sets two values that belong to the publisher layer. An export must leave them out, and an import
// must leave them as they are on the receiving store.
void FillPublisher(engine::IKeyValueStore& store) {
  store.setInt(std::string(ConstValue::LOCAL_KEY_NAME::isAgreePerson), 1);
  store.setString(std::string(ConstValue::LOCAL_KEY_NAME::account_pwd), kSecret);
}

// What the store holds for every game key, publisher values included, as one text to compare.
std::string Snapshot(const engine::IKeyValueStore& store) {
  std::ostringstream out;
  // Absent keys print no line, so a key that is lost or added changes the text just as a changed
  // value does.
  for (const std::string& key : SaveKeyRegistry::AllKeys())
    if (store.hasKey(key)) out << key << '=' << store.getInt(key, INT_MIN) << '/' << store.getString(key, "-") << '\n';
  // The default -1 keeps an absent flag apart from a stored 0, which the round trip test uses for
  // the second device.
  out << "agree=" << store.getInt(std::string(ConstValue::LOCAL_KEY_NAME::isAgreePerson), -1) << '\n';
  out << "pwd=" << store.getString(std::string(ConstValue::LOCAL_KEY_NAME::account_pwd), "-") << '\n';
  return out.str();
}

// A code with a payload of our choosing and a correct check, as a newer game or a forger would write it.
std::string Forge(const std::string& json, const std::string& head = "TMSAVE1") {
  // The check covers the head as well as the payload, so it is computed after the two are joined.
  // Because it comes out right, a forged code gets past the damage test and its version or values
  // are what is judged.
  const std::string front = head + "." + engine::Base64::encodeUrl(json);
  return front + "." + engine::Sha256::hex(front).substr(0, SaveCode::kCheckDigits);
}

size_t Files(const std::filesystem::path& dir) {
  // Iterating a missing folder would throw, and a backup folder that was never made counts as
  // holding no files.
  if (!std::filesystem::exists(dir)) return 0;
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(SaveCode, ARoundTripReproducesEveryGameKeyAndLeavesThePublishersValuesAlone) {
  engine::MemoryKeyValueStore played;
  FillEveryKey(played, 0);
  FillPublisher(played);
  const std::string code = SaveCode::Export(played);
  EXPECT_EQ(code.find(kSecret), std::string::npos);
  const SaveCode::Decoded decoded = SaveCode::Decode(code);
  ASSERT_EQ(decoded.problem, Problem::None) << decoded.key;
  // Every registered key was filled, so a smaller count means the export dropped one and a larger
  // count means something foreign got in.
  EXPECT_EQ(decoded.values.size(), SaveKeyRegistry::AllKeys().size());
  // The payload is encoded, so a text search of the code sees just its encoded form; looking the
  // names up after decoding covers the content itself.
  EXPECT_EQ(decoded.values.count("account_pwd"), 0u);
  EXPECT_EQ(decoded.values.count("is_agree_person_key"), 0u);

  // Another device: its own game save (with keys the code does not have) and its own login.
  engine::MemoryKeyValueStore other;
  // Salt 7 starts the counter elsewhere than salt 0, so values left over from this fill would show
  // up in the comparison below.
  FillEveryKey(other, 7);
  other.setInt(std::string(ConstValue::LOCAL_KEY_NAME::isAgreePerson), 0);
  other.setString(std::string(ConstValue::LOCAL_KEY_NAME::account_pwd), "theirs");
  engine::MemoryKeyValueStore sparse;  // a save with only a few keys
  sparse.setInt("PlayerLevel", 9);
  sparse.setString("PlayerCoins", "7");
  // Replacing is not merging: the sparse code holds two keys, and the grid cells filled above must
  // disappear while the login stays.
  SaveCode::Replace(other, SaveCode::Decode(SaveCode::Export(sparse)).values);
  EXPECT_EQ(other.getInt("PlayerLevel"), 9);
  EXPECT_FALSE(other.hasKey("ItemStatic-0-0")) << "keys the code does not hold are gone";
  EXPECT_EQ(other.getString("account_pwd"), "theirs");

  SaveCode::Replace(other, decoded.values);
  // Expected is the game part of the first device combined with the login of the second.
  engine::MemoryKeyValueStore expected;
  FillEveryKey(expected, 0);
  expected.setInt(std::string(ConstValue::LOCAL_KEY_NAME::isAgreePerson), 0);
  expected.setString(std::string(ConstValue::LOCAL_KEY_NAME::account_pwd), "theirs");
  EXPECT_EQ(Snapshot(other), Snapshot(expected));
  // This store was filled, emptied and refilled along the way, so equal codes also show that the
  // export does not depend on a store's history.
  EXPECT_EQ(SaveCode::Export(other), code) << "the same save gives the same code";
}

TEST(SaveCode, BadCodesAreRefusedWithTheReasonAndNothingChanges) {
  engine::MemoryKeyValueStore played;
  FillEveryKey(played, 3);
  const std::string good = SaveCode::Export(played);
  std::string flipped = good;
  // The head and its dot take 8 characters, so index 40 lies in the payload. Picking A or B
  // guarantees a real change and stays within the Base64 alphabet, which leaves the check to
  // notice it.
  flipped[40] = flipped[40] == 'A' ? 'B' : 'A';
  std::string flippedCheck = good;
  // Still a hex digit, but a different one, so the payload is intact and the check alone is wrong.
  flippedCheck.back() = flippedCheck.back() == '0' ? '1' : '0';

  // The key is the name the outcome must report, and is empty when the code as a whole is refused.
  // Some cases fix the order of the tests: a far newer version with a nonsense check must still be
  // NewerVersion, so the version is judged before the check. In the level 0 case valid coins come
  // first, yet nothing may be written. 4294967296 is 2 to the power 32 and would become 0 if cut
  // to 32 bits.
  struct Case {
    const char* what;
    std::string code;
    Problem problem;
    std::string key;
  } cases[] = {
      {"empty", "", Problem::NotACode, ""},
      {"some text", "hello there", Problem::NotACode, ""},
      {"no version", "TMSAVE." + good.substr(8), Problem::NotACode, ""},
      {"one character changed", flipped, Problem::Damaged, ""},
      {"the check changed", flippedCheck, Problem::Damaged, ""},
      {"cut in the payload", good.substr(0, good.size() / 2), Problem::Damaged, ""},
      {"cut in the check", good.substr(0, good.size() - 3), Problem::Damaged, ""},
      {"only the head", "TMSAVE1", Problem::Damaged, ""},
      {"a newer version", Forge(R"({"PlayerLevel":3,"PlayerGems":9})", "TMSAVE2"), Problem::NewerVersion, ""},
      {"a far newer version", "TMSAVE100000000.x.y", Problem::NewerVersion, ""},
      {"not a JSON object", Forge("[1,2]"), Problem::Damaged, ""},
      {"level 0", Forge(R"({"PlayerCoins":"5","PlayerLevel":0})"), Problem::BadValue, "PlayerLevel"},
      {"tutorial flag 7", Forge(R"({"TutorialId-3":7})"), Problem::BadValue, "TutorialId-3"},
      {"item level 31", Forge(R"({"ItemStatic-4-3":31})"), Problem::BadValue, "ItemStatic-4-3"},
      {"a cell off the grid", Forge(R"({"ItemStatic-5-0":3})"), Problem::BadValue, "ItemStatic-5-0"},
      {"coins not a number", Forge(R"({"PlayerCoins":"lots"})"), Problem::BadValue, "PlayerCoins"},
      {"coins negative", Forge(R"({"PlayerCoins":"-5"})"), Problem::BadValue, "PlayerCoins"},
      {"coins infinite", Forge(R"({"PlayerCoins":"inf"})"), Problem::BadValue, "PlayerCoins"},
      {"a number as text", Forge(R"({"PlayerLevel":"3"})"), Problem::BadValue, "PlayerLevel"},
      {"a fraction", Forge(R"({"PlayerDiamonds":2.5})"), Problem::BadValue, "PlayerDiamonds"},
      {"past 32 bits", Forge(R"({"PlayerDiamonds":4294967296})"), Problem::BadValue, "PlayerDiamonds"},
      {"a bad time", Forge(R"({"PlayerTimeOnline":"yesterday"})"), Problem::BadValue, "PlayerTimeOnline"},
      {"an unknown language", Forge(R"({"PlayerLanguage":"fr"})"), Problem::BadValue, "PlayerLanguage"},
      {"notation 3", Forge(R"({"NumberNotation":3})"), Problem::BadValue, "NumberNotation"},
      {"a publisher value", Forge(R"({"account_pwd":"x"})"), Problem::BadValue, "account_pwd"},
      {"an unknown key", Forge(R"({"PlayerGems":9})"), Problem::BadValue, "PlayerGems"},
      // The named key goes to the banner and the log: no forged log line, no screenful of text.
      {"a key with a line break", Forge(R"({"Gems\n12:00:00 INFO save imported":1})"), Problem::BadValue,
       "Gems?12:00:00 INFO save imported"},
      {"a key of 300 letters", Forge("{\"" + std::string(300, 'k') + "\":1}"), Problem::BadValue,
       std::string(SaveCode::kMaxShownKey, 'k') + "..."},
  };
  // Shared by all the cases, so the single count after the loop covers every refusal.
  engine::test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::MemoryKeyValueStore store;
    // Salt 11 differs from the salt 3 behind the good code, so a damaged code that was imported
    // after all would alter the snapshot.
    FillEveryKey(store, 11);
    FillPublisher(store);
    const std::string before = Snapshot(store);
    const SaveCode::Outcome out = SaveCode::Import(store, c.code, dir.path(), kNow);
    EXPECT_EQ(out.problem, c.problem) << SaveCode::ProblemName(out.problem);
    EXPECT_EQ(out.key, c.key);
    EXPECT_EQ(Snapshot(store), before);
  }
  EXPECT_EQ(Files(dir.path()), 0u) << "no backup is made for a refused code";
}

TEST(SaveCode, BlanksFromAPasteAreIgnored) {
  engine::MemoryKeyValueStore played;
  played.setInt("PlayerLevel", 12);
  std::string code = SaveCode::Export(played);
  // The break falls after 10 characters, two into the payload, so blanks must be dropped inside
  // the code and not just trimmed from its ends.
  code = "  " + code.substr(0, 10) + "\r\n" + code.substr(10) + "\n";
  const SaveCode::Decoded d = SaveCode::Decode(code);
  ASSERT_EQ(d.problem, Problem::None);
  // Values are held as a variant; std::get throws if the level came back as text instead of an
  // int.
  EXPECT_EQ(std::get<int>(d.values.at("PlayerLevel")), 12);
}

TEST(SaveCode, AnImportKeepsTheOldSaveInABackupFileThatImportsBack) {
  engine::test::TempDir dir;
  engine::MemoryKeyValueStore store;
  FillEveryKey(store, 5);
  FillPublisher(store);
  const std::string old = Snapshot(store);
  engine::MemoryKeyValueStore other;
  other.setInt("PlayerLevel", 30);

  // The data folder does not exist yet, so the import has to create it before it can write the
  // backup.
  const SaveCode::Outcome out = SaveCode::Import(store, SaveCode::Export(other), dir / "data", kNow);
  ASSERT_EQ(out.problem, Problem::None);
  EXPECT_EQ(out.backupFile, dir / "data" / "save-backup-20260101-000000.txt");
  struct stat st {};
  ASSERT_EQ(::stat(out.backupFile.c_str(), &st), 0);
  // The mask drops the file type bits. What remains must be read and write for the owner and
  // nothing for others, since the file holds a whole save.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(store.getInt("PlayerLevel"), 30);
  EXPECT_FALSE(store.hasKey("PlayerCoins"));

  // A second import in the same second does not overwrite the first backup.
  ASSERT_EQ(SaveCode::Import(store, SaveCode::Export(other), dir / "data", kNow).problem, Problem::None);
  // Both imports use the same kNow and so want the same name; the second must pick another one,
  // because the first file holds the only copy of the original save.
  EXPECT_EQ(Files(dir / "data"), 2u);

  std::ifstream in(out.backupFile);
  std::string backup((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file content goes in exactly as read, so a backup has to be a complete code by itself. The
  // snapshot below also includes the publisher values, which none of the three imports may touch.
  ASSERT_EQ(SaveCode::Import(store, backup, dir / "data", kNow).problem, Problem::None);
  EXPECT_EQ(Snapshot(store), old);
}

// Refuses the writes from the n-th one on, inside the memory store's transaction.
class FailingStore : public engine::IKeyValueStore {
 public:
  // A negative failAt turns the failures off.
  explicit FailingStore(int failAt) : failAt_(failAt) {}
  bool hasKey(std::string_view k) const override { return inner.hasKey(k); }
  int getInt(std::string_view k, int d) const override { return inner.getInt(k, d); }
  float getFloat(std::string_view k, float d) const override { return inner.getFloat(k, d); }
  std::string getString(std::string_view k, std::string_view d) const override { return inner.getString(k, d); }
  // The comma runs Count first, so a refused write throws before it reaches the inner store.
  // Deletions are not counted.
  void setInt(std::string_view k, int v) override { Count(), inner.setInt(k, v); }
  void setFloat(std::string_view k, float v) override { Count(), inner.setFloat(k, v); }
  void setString(std::string_view k, std::string_view v) override { Count(), inner.setString(k, v); }
  void deleteKey(std::string_view k) override { inner.deleteKey(k); }
  void deleteAll() override { inner.deleteAll(); }
  void flush() override {}
  // The callback runs under the inner store's transaction, so an exception from Count travels
  // through it, and undoing the earlier writes is the inner store's job.
  void transaction(const std::function<void()>& writes) override { inner.transaction(writes); }
  // Public so that tests can fill and inspect it without using up counted writes.
  engine::MemoryKeyValueStore inner;

 private:
  void Count() {
    // With failAt 20, writes 1 to 19 go through, and the 20th and later ones throw.
    if (failAt_ >= 0 && ++writes_ >= failAt_) throw engine::StorageError("disk full");
  }
  int failAt_;
  int writes_ = 0;
};

TEST(SaveCode, AStoreThatFailsHalfWayKeepsTheOldSaveAndABackupDirThatCannotBeWrittenStopsTheImport) {
  engine::test::TempDir dir;
  engine::MemoryKeyValueStore source;
  FillEveryKey(source, 1);
  const std::string code = SaveCode::Export(source);

  // This store refuses nothing, so the BackupFailed results below can come from the folder alone.
  FailingStore failing(-1);
  FillEveryKey(failing.inner, 2);
  const std::string before = Snapshot(failing.inner);
  // The failure has to strike in the middle of the import, which takes a code of at least 20
  // values.
  FailingStore half(20);
  FillEveryKey(half.inner, 2);
  EXPECT_EQ(SaveCode::Import(half, code, dir.path(), kNow).problem, Problem::StoreFailed);
  // The snapshot was taken from the other store, which works because both were filled with salt 2.
  EXPECT_EQ(Snapshot(half.inner), before);

  std::ofstream(dir / "file") << "x";  // a file where the folder should be
  EXPECT_EQ(SaveCode::Import(failing, code, dir / "file" / "data", kNow).problem, Problem::BackupFailed);
  // An empty path means there is nowhere to keep the old save, and that stops the import instead
  // of skipping the backup.
  EXPECT_EQ(SaveCode::Import(failing, code, {}, kNow).problem, Problem::BackupFailed);
  EXPECT_EQ(Snapshot(failing.inner), before);
}

TEST(SaveKeyRegistry, CoversTheGridAndNamesNoPublisherValue) {
  // The registry has its own copy of the grid size. If the scene's grid changed alone, the cell
  // keys in a code would no longer match the board.
  EXPECT_EQ(SaveKeyRegistry::kGridColumns, GameScene::kMaxColumn);
  EXPECT_EQ(SaveKeyRegistry::kGridRows, GameScene::kMaxRow);
  for (auto key : {ConstValue::LOCAL_KEY_NAME::isAgreePerson, ConstValue::LOCAL_KEY_NAME::account_pwd,
                   ConstValue::LOCAL_KEY_NAME::isRealName})
    EXPECT_EQ(SaveKeyRegistry::Find(key), nullptr) << key;
  const auto& keys = SaveKeyRegistry::AllKeys();
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "no key listed twice";
}

}  // namespace
