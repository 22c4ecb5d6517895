// The save code through the statistics screen's buttons: copied to the
// clipboard, pasted back after more play (the scene starts again on the old
// save, kept as a backup first), and bad codes refused on the banner.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "data/save/SaveCode.h"
#include "engine/platform/MemoryClipboard.h"
#include "engine/storage/DataPaths.h"
#include "tests/game/reward/RewardFixture.h"
#include "tests/support/engine/TempDir.h"
#include "ui/StatisticsManager.h"

namespace {

class SaveTransferTest : public RewardFixture {
 protected:
  SaveTransferTest() {
    engine().setService<engine::IClipboard>(clipboard);
    engine().setService<engine::DataPaths>(std::make_shared<engine::DataPaths>(engine::DataPaths::under(dir.path())));
  }
  void OpenStatistics() {
    Touch("btnSettings");
    Touch("btnStatistics");
    ASSERT_TRUE(Find("UIStatisticsManagerHud")->activeInHierarchy());
  }
  // The game's keys now, without what each scene start writes anew: the
  // session count, the time played and the moments the boosts count from.
  SaveCode::Values Saved() {
    SaveCode::Values v = SaveCode::Read(store());
    for (const char* key : {"StatTimePlayed", "StatSessions", "PlayerCountedMoreCash", "PlayerCountedSpeedUp",
                            "PlayerMultiRewardCoins"})
      v.erase(key);
    return v;
  }
  StatisticsManager& stats() { return *StatisticsManager::InstanceIn(engine()); }

  engine::test::TempDir dir;
  std::shared_ptr<engine::MemoryClipboard> clipboard = std::make_shared<engine::MemoryClipboard>();
};

TEST_F(SaveTransferTest, CopiedByAPressThenPastedBackAfterMorePlayBringsThatSaveBack) {
  PlayerData::Level = 5;
  PlayerData::SaveLevel();
  PlayerData::LastLevelUnlocked = 6;  // the merge below makes no new level, so no dialog covers the screen
  PlayerData::SaveUnlockItemLevel();
  SaveCells({{0, 0, 3}, {1, 0, 3}});
  StartRecorded();
  PlayerData::Diamonds = 40;
  PlayerData::SaveDiamonds();
  OpenStatistics();
  Touch("btnExportSave");
  EXPECT_EQ(Banner(), "Save code copied to the clipboard");
  const SaveCode::Decoded copied = SaveCode::Decode(clipboard->text());
  ASSERT_EQ(copied.problem, SaveCode::Problem::None);
  EXPECT_EQ(std::get<int>(copied.values.at("PlayerDiamonds")), 40);
  const SaveCode::Values before = Saved();

  // Play on: a merge by drag, diamonds spent.
  Touch("btnCloseStatistics");
  Drag(Finger(0, 0), Finger(1, 0));
  Settle();
  ASSERT_EQ(LevelAt(1, 0), 4);
  ASSERT_EQ(stats().merges, 1);
  PlayerData::Diamonds = 3;
  PlayerData::SaveDiamonds();

  OpenStatistics();
  const int scene = engine().scenes().activeSceneId();
  Touch("btnImportSave");
  EXPECT_NE(engine().scenes().activeSceneId(), scene) << "the scene starts again on the pasted save";
  Settle();
  EXPECT_EQ(LevelAt(0, 0), 3);
  EXPECT_EQ(LevelAt(1, 0), 3);
  EXPECT_EQ(PlayerData::Diamonds, 40);
  EXPECT_EQ(PlayerData::Level, 5);
  EXPECT_EQ(stats().merges, 0) << "the counts come back too, not the ones the old scene held";
  EXPECT_EQ(Banner(), "Save imported; old save backed up");
  const SaveCode::Values after = Saved();
  for (const auto& [key, value] : before) {
    auto it = after.find(key);
    EXPECT_TRUE(it != after.end() && it->second == value) << key;
  }
  for (const auto& [key, value] : after) EXPECT_TRUE(before.count(key)) << key;

  // The save that was replaced, in the data folder, holds the merge.
  std::filesystem::path backup;
  for (const auto& f : std::filesystem::directory_iterator(dir / "data"))
    if (f.path().filename().string().rfind("save-backup-", 0) == 0) backup = f.path();
  ASSERT_FALSE(backup.empty());
  std::ifstream in(backup);
  const SaveCode::Decoded kept = SaveCode::Decode(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_EQ(kept.problem, SaveCode::Problem::None);
  EXPECT_EQ(std::get<int>(kept.values.at("ItemStatic-1-0")), 4);
  EXPECT_EQ(std::get<int>(kept.values.at("PlayerDiamonds")), 3);
}

TEST_F(SaveTransferTest, ThePastedSavesLanguageTakesOverAndTheBannerSpeaksIt) {
  engine().setService<engine::ILocale>(locale);
  StartRecorded();
  ASSERT_EQ(PlayerData::DefaultLanguage, "zh-CN");  // the save's, while the texts are English
  SaveCode::Values chinese;
  chinese.emplace("PlayerLanguage", std::string("zh-CN"));
  chinese.emplace("PlayerLevel", 7);
  clipboard->setText(SaveCode::Encode(chinese));
  locale->setLanguage("en");
  OpenStatistics();
  Touch("btnImportSave");
  Settle();
  EXPECT_EQ(locale->language(), "zh-CN");
  EXPECT_EQ(PlayerData::Level, 7);
  EXPECT_EQ(Banner(), "存档已导入，旧存档已备份");
}

TEST_F(SaveTransferTest, ABadPasteSaysWhyAndChangesNothing) {
  StartRecorded();
  OpenStatistics();
  Touch("btnExportSave");
  std::string damaged = clipboard->text();
  damaged[30] = damaged[30] == 'x' ? 'y' : 'x';
  SaveCode::Values level0;
  level0.emplace("PlayerLevel", 0);
  struct Case {
    std::string code;
    std::string says;
  } cases[] = {
      {"", "The clipboard holds no save code"},
      {damaged, "The save code is damaged or incomplete"},
      {"TMSAVE9.e30.0000000000000000", "This save code comes from a newer version of the game"},
      {SaveCode::Encode(level0), "The save code holds a bad value: PlayerLevel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const SaveCode::Values before = Saved();
    const int scene = engine().scenes().activeSceneId();
    clipboard->setText(c.code);
    Touch("btnImportSave");
    EXPECT_EQ(Banner(), c.says);
    EXPECT_EQ(engine().scenes().activeSceneId(), scene);
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(Find("UIStatisticsManagerHud")->activeInHierarchy());
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "no backup for a refused code";
}

}  // namespace
