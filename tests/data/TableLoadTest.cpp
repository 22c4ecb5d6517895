/*
 * Checks that the JSON tables load as a complete set or not at all, and that a broken one is
 * reported precisely enough to find the mistake. Tests that need bad data work on a temporary copy
 * of the default directory: a case spoils one file there, the copy is read, and the text of the
 * resulting TableError is searched for the expected words. The loaded set is shared by the whole
 * process, so these tests rely on the DataTest fixture to start each of them with no tables
 * loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "data/tables/GameData.h"
#include "data/tables/GameTables.h"
#include "data/tables/TableError.h"
#include "tests/data/DataTestFixture.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// A copy of the shipped tables in a fresh directory, to be broken one file at a time.
class TableCopy {
 public:
  TableCopy() {
    std::random_device rd;
    // Two random draws in the name keep copies made by test processes running side by side from
    // sharing a directory.
    dir_ = fs::temp_directory_path() / ("tm_tables_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(GameTables::DefaultDirectory()))
      fs::copy_file(e.path(), dir_ / e.path().filename());
  }
  ~TableCopy() {
    // The error_code overload reports a failed removal without throwing, which matters because an
    // exception leaving a destructor ends the program. The destructor deletes the directory, so
    // helpers take the object by reference; a copied object would remove the files on its own
    // destruction.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Dir() const { return dir_.string(); }
  Json Read(const std::string& name) const {
    std::ifstream in(dir_ / name);
    // Parsing throws on malformed text, so a file replaced through WriteText with broken JSON
    // cannot be read back here.
    return Json::parse(in);
  }
  void Write(const std::string& name, const Json& j) const { WriteText(name, j.dump(1)); }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before a load reads it.
  void WriteText(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }
  void Remove(const std::string& name) const { fs::remove(dir_ / name); }

 private:
  fs::path dir_;
};

// Gives the message of a failed read, or an empty string when the tables were accepted. Any
// exception other than TableError passes through and fails the test, so a raw parser error cannot
// count as a proper report.
std::string LoadError(const TableCopy& copy) {
  try {
    GameTables::Read(copy.Dir());
  } catch (const TableError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

class TableLoad : public DataTest {};

TEST_F(TableLoad, ShippedTablesLoadAndEveryFileIsKnown) {
  ASSERT_NO_THROW(GameTables::Load());
  const GameTables& t = GameTables::Get();
  EXPECT_EQ(t.ItemNodeGroupData._ItemNodeDatas.size(), 30u);
  EXPECT_EQ(t.BulletsData.BulletsProperties.size(), 30u);
  EXPECT_FALSE(t.WaveEnemyDataGroup.WaveEnemyData.empty());
  // Directory order is unspecified, so both sides become sets. Equality works both ways: a file
  // that the loader does not list fails the test, and so does a listed name with no file.
  std::set<std::string> onDisk;
  for (const auto& e : fs::directory_iterator(GameTables::DefaultDirectory())) onDisk.insert(e.path().filename().string());
  const auto& names = GameTables::FileNames();
  EXPECT_EQ(onDisk, std::set<std::string>(names.begin(), names.end()));
}

// Depends on the fixture having cleared what earlier tests loaded. Asking too early is a
// programming error and throws std::logic_error instead of handing out empty tables.
TEST_F(TableLoad, TablesAreNotReadBeforeTheyAreLoaded) {
  EXPECT_FALSE(GameTables::IsLoaded());
  EXPECT_THROW(GameTables::Get(), std::logic_error);
}

TEST_F(TableLoad, GameDataNamesTheLoadedTables) {
  GameTables::Load();
  PlayerData::Load();
  GameData& data = world->createObject("data").addComponent<GameData>();
  // Compares addresses, not contents: the component must refer to the loaded tables themselves,
  // not to copies of them.
  EXPECT_EQ(&data.LevelData, &GameTables::Get().LevelData);
  EXPECT_EQ(&data.BulletsData, &GameTables::Get().BulletsData);
  EXPECT_EQ(data.ItemDataGroup.GetDataItemWithLevel(7)->Level, 7);
  PlayerData::SaveEquipmentUpgrade(EquipmentEnums::AbilityId::IncreaseDamage, 3);
  const float per = data.EquipmentData.GetData(EquipmentEnums::AbilityId::IncreaseDamage)->UpgradeValue;
  // The percentage is the saved upgrade level times the table's value per level, so an
  // UpgradeValue of 0.5 at level 3 would give 1.5.
  EXPECT_FLOAT_EQ(data.GetEquipmentPercents(EquipmentEnums::AbilityId::IncreaseDamage), 3 * per);
  double value = 0;
  // Starts at -1, so the later check for 0 proves that GetProfit writes the unit.
  int unit = -1;
  data.GetProfit(EquipmentEnums::AbilityId::IncreaseDamage, value, unit);
  // The product is computed in float and then widened. A result computed in double throughout
  // could differ by more than EXPECT_DOUBLE_EQ tolerates.
  EXPECT_DOUBLE_EQ(value, 3 * per);
  EXPECT_EQ(unit, 0);
  EXPECT_EQ(data.GetEquipmentPercents(EquipmentEnums::AbilityId::None), 0);
}

// A good set is loaded first, then a load from a directory lacking one file must throw and leave
// that set in use. A loader that filled the shared tables as it went would fail here.
TEST_F(TableLoad, AFailedLoadKeepsTheTablesThatWereLoaded) {
  GameTables::Load();
  TableCopy copy;
  copy.Remove("Unit.json");
  EXPECT_THROW(GameTables::Load(copy.Dir()), TableError);
  EXPECT_TRUE(GameTables::IsLoaded());
  // Looks in the very table whose file was missing, where a half finished load would show.
  EXPECT_EQ(GameTables::Get().Unit.GetExtensionWithIndex(0), "K");
}

TEST_F(TableLoad, BrokenFilesStopTheLoadNamingFileRowAndField) {
  // Each case pairs one way of breaking a copy with the pieces of text the error must contain.
  struct Case {
    const char* what;
    std::function<void(const TableCopy&)> breakIt;
    std::vector<std::string> mentions;
  };
  // Wraps a change to parsed JSON into a step that reads the file, applies the change and writes
  // it back. The inner lambda captures by value because it outlives this call; the file name is a
  // pointer, so it must be a string literal.
  auto edit = [](const char* file, std::function<void(Json&)> change) {
    return [=](const TableCopy& c) {
      Json j = c.Read(file);
      change(j);
      c.Write(file, j);
    };
  };
  // Indexes in the edits count from 0 while rows in the messages count from 1: changing rows[4]
  // must be reported as row 5, and erasing index 9 removes item level 10. Nested lists are
  // reported as a path, such as row 1, wave_properties row 2. 1e999 is too large for a double, so
  // the parser itself rejects it and the message speaks of invalid JSON. 5000000000 is a valid
  // JSON integer but exceeds 2147483647, so it is reported as out of range for its field.
  const Case cases[] = {
      {"missing file", [](const TableCopy& c) { c.Remove("WeaponData.json"); }, {"WeaponData.json", "missing"}},
      {"not JSON", [](const TableCopy& c) { c.WriteText("OfflineData.json", "{\"rows\": ["); },
       {"OfflineData.json", "not valid JSON"}},
      {"number out of range", [](const TableCopy& c) { c.WriteText("OfflineData.json", "{\"rows\": [1e999]}"); },
       {"OfflineData.json", "not valid JSON"}},
      {"no rows", edit("BoxData.json", [](Json& j) { j = Json::object(); }), {"BoxData.json", "\"rows\": missing"}},
      {"rows not a list", edit("BoxData.json", [](Json& j) { j["rows"] = Json::object(); }),
       {"BoxData.json", "\"rows\": expected a list"}},
      {"missing field", edit("LevelData.json", [](Json& j) { j["rows"][1].erase("MaxItem"); }),
       {"LevelData.json", "row 2", "\"MaxItem\"", "missing"}},
      {"text for a number", edit("BulletsData.json", [](Json& j) { j["rows"][4]["Damage"] = "big"; }),
       {"BulletsData.json", "row 5", "\"Damage\"", "expected a number"}},
      {"fraction for an integer", edit("LevelData.json", [](Json& j) { j["rows"][0]["LevelUpExp"] = 10.5; }),
       {"LevelData.json", "row 1", "\"LevelUpExp\"", "expected an integer"}},
      {"number for a flag",
       edit("WaveEnemyDataGroup.json", [](Json& j) { j["rows"][0]["wave_properties"][1]["IsIncreaseEachLevelRound"] = 1; }),
       {"WaveEnemyDataGroup.json", "row 1, wave_properties row 2", "\"IsIncreaseEachLevelRound\"", "true or false"}},
      {"nested wrong type", edit("WaveEnemyDataGroup.json", [](Json& j) { j["rows"][1]["wave_properties"][0]["EnemyAmount"] = "3"; }),
       {"row 2, wave_properties row 1", "\"EnemyAmount\""}},
      {"empty clamp table", edit("ItemShopDetail.json", [](Json& j) { j["rows"] = Json::array(); }),
       {"ItemShopDetail.json", "empty"}},
      {"empty last table", edit("RewardLevelup.json", [](Json& j) { j["rows"] = Json::array(); }),
       {"RewardLevelup.json", "empty"}},
      {"empty random-row table", edit("CurrencyData.json", [](Json& j) { j["rows"] = Json::array(); }),
       {"CurrencyData.json", "empty"}},
      {"wave level without waves", edit("WaveEnemyDataGroup.json", [](Json& j) { j["rows"][2]["wave_properties"] = Json::array(); }),
       {"WaveEnemyDataGroup.json", "row 3", "\"wave_properties\""}},
      {"wave level that can never be cleared",
       edit("WaveEnemyDataGroup.json", [](Json& j) { std::swap(j["rows"][1]["wave_properties"][0]["IsIncreaseEachLevelRound"],
                                                              j["rows"][1]["wave_properties"][1]["IsIncreaseEachLevelRound"]); }),
       {"WaveEnemyDataGroup.json", "row 2", "\"wave_properties\"", "wave level 2 at level round 1", "never cleared"}},
      {"item level above 30", edit("ItemNodeGroupData.json", [](Json& j) { j["rows"][29]["Level"] = 31; }),
       {"ItemNodeGroupData.json", "row 30", "\"Level\"", "31 is outside 1 to 30"}},
      {"item level 0", edit("WeaponData.json", [](Json& j) { j["rows"][0]["Level"] = 0; }),
       {"WeaponData.json", "row 1", "\"Level\""}},
      {"item level twice", edit("ItemNodeGroupData.json", [](Json& j) { j["rows"][1]["Level"] = 1; }),
       {"ItemNodeGroupData.json", "row 2", "appears twice"}},
      {"missing item level", edit("ItemNodeGroupData.json", [](Json& j) { j["rows"].erase(9); }),
       {"ItemNodeGroupData.json", "no row for item level 10"}},
      {"missing bullet row", edit("BulletsData.json", [](Json& j) { j["rows"].erase(16); }),
       {"BulletsData.json", "no row for item level 17"}},
      {"missing weapon row", edit("WeaponData.json", [](Json& j) { j["rows"].erase(29); }),
       {"WeaponData.json", "no row for item level 30"}},
      {"bullet of another kind", edit("BulletsData.json", [](Json& j) { j["rows"][0]["BulletId"] = "Item_1"; }),
       {"BulletsData.json", "row 1", "\"BulletId\"", "not one of Bullet_1 to Bullet_30"}},
      {"unknown pool kind", edit("ItemNodeGroupData.json", [](Json& j) { j["rows"][3]["ItemPoolId"] = "Item_31"; }),
       {"row 4", "\"ItemPoolId\"", "unknown pool kind"}},
      {"unknown enumeration name", edit("WheelLuckyData.json", [](Json& j) { j["rows"][0]["Id"] = "Gold"; }),
       {"WheelLuckyData.json", "row 1", "\"Id\"", "unknown name \"Gold\""}},
      {"two enemy descriptions", edit("EnemyData.json", [](Json& j) { j["rows"].push_back(j["rows"][0]); }),
       {"EnemyData.json", "exactly one row"}},
      {"zero fire rate", edit("WeaponData.json", [](Json& j) { j["rows"][2]["FireRate"] = 0; }),
       {"WeaponData.json", "row 3", "\"FireRate\"", "above 0"}},
      {"an exchange offer that can cost nothing", edit("ExchangeData.json", [](Json& j) { j["rows"][1]["MinPrice"] = 0; }),
       {"ExchangeData.json", "row 2", "\"MinPrice\"", "above 0"}},
      {"no exchange offer", edit("ExchangeData.json", [](Json& j) { j["rows"] = Json::array(); }),
       {"ExchangeData.json", "empty"}},
      {"probability above one", edit("BulletsData.json", [](Json& j) { j["rows"][0]["CritChange"] = 1.5; }),
       {"row 1", "\"CritChange\"", "outside 0 to 1"}},
      {"row not an object", edit("Unit.json", [](Json& j) { j["rows"][3] = "T"; }), {"Unit.json", "row 4", "expected an object"}},
      {"integer beyond 32 bits", edit("ItemDiamondPrices.json", [](Json& j) { j["rows"][0]["Price"] = 5000000000LL; }),
       {"ItemDiamondPrices.json", "row 1", "\"Price\"", "out of range"}},
      {"mission reward", edit("DailyQuest.json", [](Json& j) { j["rows"][0]["_MissionProperties"][1]["_MissionReward"][0].erase("Value"); }),
       {"DailyQuest.json", "row 1, _MissionProperties row 2, _MissionReward row 1", "\"Value\"", "missing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so one breakage cannot hide or cause the error expected from the
    // next.
    TableCopy copy;
    c.breakIt(copy);
    const std::string error = LoadError(copy);
    // ASSERT leaves the whole test, so the first case that loads anyway also ends the cases after
    // it; the trace above names which one it was.
    ASSERT_FALSE(error.empty()) << "loaded anyway";
    // The pieces may appear anywhere and in any order, so the wording around them can change
    // freely. A miss prints the full message.
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  }
}
