// The rating prompt after a level-up of the real game scene, through touches.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/RecordingUrlOpener.h"
#include "game/level/LevelPlayerManager.h"
#include "start/session/GlobalData.h"
#include "tests/game/reward/RewardFixture.h"
#include "ui/UIRateManager.h"

namespace {

class Rate : public RewardFixture {
 protected:
  Rate() {
    urls = std::make_shared<engine::RecordingUrlOpener>();
    engine().setService<engine::IUrlOpener>(urls);
  }
  bool Asked() { return UIRateManager::InstanceIn(engine())->IsShown(); }
  // The level-up panel for `level`, closed with its claim button once its animation is done.
  void LevelUpTo(int level) {
    PlayerData::Level = level;
    LevelPlayerManager::InstanceIn(engine())->Init(level);
    stepFrames(4 * 60);
    Touch("btnCloseReward");
    stepFrames(2);
  }
  std::shared_ptr<engine::RecordingUrlOpener> urls;
};

TEST_F(Rate, AskedAtAFewLevelsUntilAcceptedThenTheStorePageOpensAndItIsNeverAskedAgain) {
  StartRecorded();
  LevelUpTo(3);
  EXPECT_FALSE(Asked());
  LevelUpTo(UIRateManager::kRateLevels[0]);
  ASSERT_TRUE(Asked());
  EXPECT_FALSE(grid()._IsTouchReady);
  Touch("btnRateLater");
  EXPECT_FALSE(Asked());
  EXPECT_TRUE(grid()._IsTouchReady);
  EXPECT_FALSE(PlayerData::IsOpenRate);
  UIRateManager::InstanceIn(engine())->CheckPlayerLevelRate();  // the same level again
  EXPECT_FALSE(Asked());

  LevelUpTo(UIRateManager::kRateLevels[1]);
  ASSERT_TRUE(Asked());
  Touch("btnRateNow");
  EXPECT_FALSE(Asked());
  EXPECT_EQ(store().getInt("RateOpened", 0), 1);
  ASSERT_EQ(urls->opened().size(), 1u);
  EXPECT_EQ(urls->opened()[0], GlobalData::settings().storePageUrl);
  EXPECT_FALSE(urls->opened()[0].empty());

  LevelUpTo(UIRateManager::kRateLevels[2]);
  EXPECT_FALSE(Asked());
  EXPECT_EQ(urls->opened().size(), 1u);
}

}  // namespace
