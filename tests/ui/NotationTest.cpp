// The number notation of the settings dialog, driven by touches on the real game scene.
#include <gtest/gtest.h>

#include <string>

#include "data/save/PlayerData.h"
#include "game/number/NumberText.h"
#include "game/shop/ShopManager.h"
#include "game/shop/UIItemView.h"
#include "tests/game/reward/RewardFixture.h"
#include "ui/UISettingsManager.h"

namespace {

class Notation : public RewardFixture {
 protected:
  // The notation is set on NumberText and not on this test's engine, so the default is put back
  // for whichever test runs next.
  ~Notation() override { NumberText::SetGameNotation(NumberNotation::Letters); }
  std::string TextOf(const std::string& name) {
    engine::GameObject* g = Find(name);
    auto* t = g ? g->getComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string("<missing " + name + ">");
  }
  // Opens the shop on an item whose coin price is past 1,000.
  void OpenShopAtTheTop() {
    Touch("btnShop");
    ShopManager::InstanceIn(engine())->_ItemView->LoadLevel(8);
  }
  // Writing the static fields does not redraw the counter; the posted event does.
  void SetCoins(double value, int unit) {
    PlayerData::Coins = value;
    PlayerData::CoinUnit = unit;
    ActionEventDispatcher::InstanceIn(engine())->PostEvent(ActionEnums::ActionID::RefreshUICoins);
  }
};

TEST_F(Notation, SwitchRewritesTheCountersAndAnOpenShopAndIsKept) {
  PlayerData::LastLevelUnlocked = 14;
  PlayerData::Level = 16;
  StartRecorded();
  SetCoins(12.3, 3);
  EXPECT_EQ(TextOf("coinText"), "$12B");
  OpenShopAtTheTop();
  const std::string lettersPrice = TextOf("buyPrice");
  ASSERT_FALSE(lettersPrice.empty());
  // An exponent is written with a lowercase e, so its absence shows that this reference price is
  // in letters.
  EXPECT_EQ(lettersPrice.find('e'), std::string::npos) << lettersPrice;
  Touch("btnShopClose");

  struct Case {
    const char* button;
    NumberNotation notation;
    const char* coins;
  };
  // All three show 12.3 with unit 3, which is 12.3e9. The letters come last, so the loop also
  // proves the way back and not just the way out.
  const Case cases[] = {{"btnNotationScientific", NumberNotation::Scientific, "$1.23e10"},
                        {"btnNotationEngineering", NumberNotation::Engineering, "$12.3e9"},
                        {"btnNotationLetters", NumberNotation::Letters, "$12B"}};
  for (const Case& c : cases) {
    Touch("btnSettings");
    ASSERT_TRUE(Find("UISettingsManagerHud")->activeInHierarchy()) << c.button;
    Touch(c.button);
    EXPECT_EQ(NumberText::GameNotation(), c.notation);
    // The default of -1 keeps an absent key from passing as a stored 0.
    EXPECT_EQ(store().getInt(UISettingsManager::kNotationKey, -1), static_cast<int>(c.notation));
    // Shown at once, although the amount did not change (the counter's cached text is not reused).
    EXPECT_EQ(TextOf("coinText"), c.coins) << c.button;
    Touch("btnCloseSettings");
    OpenShopAtTheTop();
    const std::string price = TextOf("buyPrice");
    // The price must match the reference in the letters notation and differ from it in the other
    // two; a shop that kept its old text would fail the first two rounds.
    EXPECT_EQ(price == lettersPrice, c.notation == NumberNotation::Letters) << c.button << ": " << price;
    Touch("btnShopClose");
    // Nothing stored changes.
    EXPECT_EQ(PlayerData::Coins, 12.3);
    // The switch changes only how the amount is written, so value and unit must stay as SetCoins
    // left them.
    EXPECT_EQ(PlayerData::CoinUnit, 3);
  }
}

TEST_F(Notation, AShopOpenDuringTheSwitchIsRewrittenAtOnce) {
  PlayerData::LastLevelUnlocked = 14;
  PlayerData::Level = 16;
  StartRecorded();
  SetCoins(12.3, 3);
  OpenShopAtTheTop();
  const std::string lettersPrice = TextOf("buyPrice");
  // The shop covers the settings button; a switch from elsewhere (a later dialog) reaches it all the same.
  UISettingsManager::InstanceIn(engine())->SetNotation(NumberNotation::Scientific);
  // Read without closing the shop or stepping a frame, so SetNotation itself must rewrite the
  // price.
  EXPECT_NE(TextOf("buyPrice"), lettersPrice);
  EXPECT_NE(TextOf("buyPrice").find('e'), std::string::npos) << TextOf("buyPrice");
  UISettingsManager::InstanceIn(engine())->SetNotation(NumberNotation::Letters);
  EXPECT_EQ(TextOf("buyPrice"), lettersPrice);
}

TEST_F(Notation, TheKeptChoiceAppliesAtStartAndAnUnknownOneReadsAsLetters) {
  // Stored before the scene starts, because the choice is applied during the start; 2 is
  // Engineering, as checked below.
  store().setInt(UISettingsManager::kNotationKey, 2);
  StartRecorded();
  SetCoins(456.7, 3);
  // 456.7 with unit 3 is 456.7e9, rounded to three digits.
  EXPECT_EQ(TextOf("coinText"), "$457e9");
  EXPECT_EQ(NumberText::GameNotation(), NumberNotation::Engineering);
  // 7 matches no notation. Only the reading of the stored value is checked here; the scene is not
  // started again.
  store().setInt(UISettingsManager::kNotationKey, 7);
  EXPECT_EQ(UISettingsManager::SavedNotation(), NumberNotation::Letters);
}

}  // namespace
