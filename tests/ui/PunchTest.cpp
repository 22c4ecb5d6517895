// Buttons and counters that pulse when pressed or paid: quick presses in a row
// leave them at their own size, not stuck smaller or larger.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Image.h"
#include "tests/game/reward/RewardFixture.h"
#include "ui/UIGameManager.h"

namespace {

class Punch : public RewardFixture {
 protected:
  UIGameManager& screen() { return *UIGameManager::InstanceIn(engine()); }
};

TEST_F(Punch, QuickPressesInARowLeaveEachPulsingThingAtItsOwnSize) {
  struct Case {
    const char* what;
    const char* open;  // the dialog's button, or ""
    std::function<engine::Transform&()> pulsing;
    std::function<void()> press;  // one press or payment; several follow a few frames apart
  };
  const Case cases[] = {
      {"the quick-buy button", "", [&]() -> engine::Transform& { return screen().btnQuickBuy->transform(); },
       [&] { Touch("btnQuickBuy"); }},
      {"an exchange offer", "btnExchange", [&]() -> engine::Transform& { return Find("btnExchangeOffer0")->transform(); },
       [&] { Touch("btnExchangeOffer0"); }},
      {"the Coca counter", "btnExchange", [&]() -> engine::Transform& { return screen().cocaIcon->transform(); },
       [&] { Touch("btnExchangeOffer0"); }},
      {"the diamond counter, one flying diamond after another", "",
       [&]() -> engine::Transform& { return screen().diamondIcon->transform(); },
       [&] {
         screen().ShakeHubDiamonds();
         stepFrames(4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().deleteAll();
    PlayerData::ResetForTests();
    PlayerData::Load();
    CompleteTutorial();
    PlayerData::Coins = 1000;
    PlayerData::CoinUnit = 4;  // every price is covered
    StartRecorded();
    if (*c.open) Touch(c.open);
    const engine::Vec3 rest = c.pulsing().localScale();
    for (int i = 0; i < 5; ++i) c.press();
    stepFrames(90);
    const engine::Vec3 after = c.pulsing().localScale();
    EXPECT_NEAR(after.x, rest.x, 1e-4);
    EXPECT_NEAR(after.y, rest.y, 1e-4);
  }
}

}  // namespace
