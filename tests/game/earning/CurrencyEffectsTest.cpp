/*
 * Checks how earned coins and diamonds are shared out among flying icons, credited as the icons
 * land and written to the store. Two tables cover the split arithmetic alone; the other tests
 * launch an effect and move time with Step(), comparing the credit before and after the landings.
 * Icons come from pools, so a test registers those before it launches anything, and leaving one
 * kind out shows what is credited without icons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/WorldText.h"
#include "tests/game/earning/EarningFixture.h"

namespace {

using PoolId = PoolEnums::PoolId;

// The whole part of the amount sets the number of icons, capped at 6, and the share is the amount
// divided by that number, so no fraction is lost: 5.9 flies as 5 icons of 1.18, and 7 as 6 icons
// of 7/6. The count is taken from the full amount, so 4 at unit 1 is 4,000 and gets all 6.
TEST(CurrencySplit, Coins) {
  struct Case {
    double coins;
    int unit;
    int count;
    double share;
    int shareUnit;
  };
  const Case cases[] = {
      {3, 0, 3, 1, 0},
      {2.5, 0, 2, 1.25, 0},
      {7, 0, 6, 7.0 / 6, 0},
      {6, 0, 6, 1, 0},
      {4, 1, 6, 4000.0 / 6, 0},  // 0.667 at unit 1, lowered
      {5.9, 0, 5, 5.9 / 5, 0},
      {0.5, 0, 0, 0, 0},         // nothing flies, nothing is credited
      {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto f = CurrencyEffects::SplitCoins(c.coins, c.unit);
    EXPECT_EQ(f.count, c.count) << c.coins;
    EXPECT_NEAR(f.share, c.share, 1e-9) << c.coins;
    EXPECT_EQ(f.unit, c.shareUnit) << c.coins;
  }
}

// Diamonds stay whole: at most 10 icons share them evenly and the remainder of the division is
// credited at once. 25 gives 10 icons of 2 and 5 at once; 7 gives 7 icons of 1. Zero and negative
// amounts give nothing.
TEST(CurrencySplit, Diamonds) {
  struct Case {
    int diamonds, atOnce, count, share;
  };
  const Case cases[] = {{25, 5, 10, 2}, {30, 0, 10, 3}, {7, 0, 7, 1}, {10, 0, 10, 1},
                        {11, 1, 10, 1}, {1, 0, 1, 1},   {0, 0, 0, 0}, {-4, 0, 0, 0}};
  for (const Case& c : cases) {
    const auto f = CurrencyEffects::SplitDiamonds(c.diamonds);
    EXPECT_EQ(f.atOnce, c.atOnce) << c.diamonds;
    EXPECT_EQ(f.count, c.count) << c.diamonds;
    EXPECT_EQ(f.share, c.share) << c.diamonds;
  }
}

class CurrencyEffectsTest : public EarningTest {
 protected:
  // Both objects are made here because the tests also use static calls that get only the world.
  // With no CurrencyEffects in it, FxEarnCoin credits at once instead of flying coins, as the last
  // test shows.
  void SetUp() override {
    EarningTest::SetUp();
    Screen();
    Effects();
  }
  // Counts posts from the moment of registration, so call it before launching the effect to be
  // counted.
  void CountPosts(ActionEnums::ActionID id) {
    ActionEventDispatcher::InstanceIn(*world)->RegisterEvent(id, EventCallback([this](const std::any&) { ++posts_; }));
  }
  int posts_ = 0;
};

TEST_F(CurrencyEffectsTest, CoinsAreCreditedAsTheyLandAndTheLastSavesThem) {
  RegisterCurrencyPools();
  CountPosts(ActionEnums::ActionID::RefreshUICoins);
  std::vector<engine::Vec3> bursts;
  Effects().play_firework = [&](engine::Vec3 p) { bursts.push_back(p); };
  Effects().InstanceFxCoins({0, 0, 0}, Screen().GetPositionHubCoins(), 4, 1);
  Step(0.3);
  EXPECT_EQ(PlayerData::Coins, 0) << "nothing lands before its flight ends";
  Step(1.0);
  // 4 at unit 1 lands as six shares of 666.67, hence the tolerance; the saved text is still the
  // round 4000.
  EXPECT_NEAR(PlayerData::Coins, 4000, 1e-6);
  EXPECT_EQ(PlayerData::CoinUnit, 0);
  EXPECT_EQ(posts_, 6);
  // Six coins land but the store is written once, by the last of them.
  EXPECT_EQ(WritesOf("PlayerCoins"), 1);
  EXPECT_EQ(store->getString("PlayerCoins"), "4000");
  long coinsSounds = 0;
  for (auto& s : audio->sounds) coinsSounds += s == "coins";
  EXPECT_EQ(coinsSounds, 6);
  EXPECT_EQ(PoolManager::InstanceIn(*world)->IdleCount(PoolId::FxItem_Coins), 12u) << "every coin went back";
  ASSERT_EQ(bursts.size(), 6u);
  for (const engine::Vec3& p : bursts) EXPECT_LT((p - Screen().GetPositionHubCoins()).length(), 1e-3f) << "a burst where a coin lands";
}

TEST_F(CurrencyEffectsTest, CoinsMissingFromThePoolAreNotCredited) {
  // The argument names the kind that is left out, not the one registered.
  RegisterCurrencyPools(PoolId::FxItem_Coins);
  Effects().InstanceFxCoins({0, 0, 0}, Screen().GetPositionHubCoins(), 3, 0);
  Step(1.5);
  // All of a coin amount travels with the icons, so with none available there is no credit and no
  // save.
  EXPECT_EQ(PlayerData::Coins, 0);
  EXPECT_EQ(WritesOf("PlayerCoins"), 0);
}

TEST_F(CurrencyEffectsTest, DiamondsCreditTheRemainderAtOnceAndTheIconsOnLanding) {
  RegisterCurrencyPools();
  int completions = 0;
  Effects().InstanceFxDiamonds({0, 0, 0}, Screen().GetPositionHubDiamonds(), 25, [&] { ++completions; });
  // The remainder of 25 / 10 is in before any step; the other 20 come with the landings, 2 an
  // icon.
  EXPECT_EQ(PlayerData::Diamonds, 5);
  Step(0.3);
  EXPECT_EQ(completions, 0);
  Step(1.2);
  EXPECT_EQ(PlayerData::Diamonds, 25);
  // The callback belongs to the whole flight, while the counter shakes for each of the ten icons.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Screen().diamond_shakes, 10);
  EXPECT_EQ(WritesOf("PlayerDiamonds"), 1);
  EXPECT_EQ(store->getInt("PlayerDiamonds"), 25);
}

TEST_F(CurrencyEffectsTest, DiamondsWithoutIconsStillSaveWhatWasCreditedAndComplete) {
  RegisterCurrencyPools(PoolId::FxItem_Diamond);
  int completions = 0;
  Effects().InstanceFxDiamonds({0, 0, 0}, Screen().GetPositionHubDiamonds(), 25, [&] { ++completions; });
  // No Step() comes before this: without icons the callback runs inside the call, after just the
  // remainder of 5 has been credited and saved.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(PlayerData::Diamonds, 5);
  EXPECT_EQ(store->getInt("PlayerDiamonds"), 5);
}

TEST_F(CurrencyEffectsTest, IdleCoinsStayInMemoryUntilTheNextCoinSave) {
  RegisterCurrencyPools();
  CurrencyEffects::FxDisplayEarnCoin(*world, 50, 0, {1, -3, 0});
  engine::GameObject* text = world->findObject("FxRaiseGold");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getComponent<engine::WorldText>()->text, "50");
  CurrencyEffects::FxDisplayEarnCoin(*world, 2, 1, {1, -3, 0});
  EXPECT_NEAR(PlayerData::Coins, 2.05, 1e-12);  // 50 + 2,000 at unit 1
  EXPECT_EQ(PlayerData::CoinUnit, 1);
  Step(1.0);
  // The idle pays change PlayerData alone, even after their texts have gone back.
  EXPECT_EQ(WritesOf("PlayerCoins"), 0);
  EXPECT_EQ(PoolManager::InstanceIn(*world)->IdleCount(PoolId::FxRaiseGold), 16u) << "the texts went back";

  // A tap's coins fly in; the last one to land writes the whole total.
  CurrencyEffects::FxEarnCoin(*world, 3, 0, {0, -2, 0});
  engine::GameObject* plus = world->findObject("FxUIRaiseGold");
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(plus->getComponent<engine::WorldText>()->text, "+3");
  Step(1.5);
  // 2.05 at unit 1 plus 3 coins, which are 0.003 there. The single write below therefore also
  // stores the idle coins earned earlier.
  EXPECT_NEAR(PlayerData::Coins, 2.053, 1e-12);
  EXPECT_EQ(WritesOf("PlayerCoins"), 1);
  EXPECT_EQ(store->getInt("PlayerCoinsUnit"), 1);
}

// Runs on EarningTest itself, where Effects() has not been called, so the credit and the save must
// both be done when the call returns.
TEST_F(EarningTest, WithoutTheEffectsCoinsAreCreditedAndSavedAtOnce) {
  CurrencyEffects::FxEarnCoin(*world, 1234, 0, {0, 0, 0});
  EXPECT_EQ(PlayerData::Coins, 1234);
  EXPECT_EQ(store->getString("PlayerCoins"), "1234");
}

}  // namespace
