/*
 * Holds the steps the shop's views share for showing a price and taking it. Covers only asks
 * whether a balance is enough, which suits button states, while Pay takes the amount and then runs
 * the caller's completion, where the purchase itself is granted. Pay posts no refresh event; a
 * view calls PostRefresh once its own state is up to date.
 */
#include "game/shop/ShopView.h"

#include "ads/facade/AdManagerExtension.h"
#include "data/enums/ActionEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/core/ApplicationManager.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"
#include "game/sound/GameSound.h"

std::string ShopView::CurrencyIcon(CurrencyEnums::CurrencyId id) {
  using C = CurrencyEnums::CurrencyId;
  switch (id) {
    case C::Diamonds: return "icon_diamond";
    case C::Coca: return "icon_coca";
    case C::Cash: return "icon_coin";
    case C::Ads: return "icon_ads";
    case C::Lock: return "icon_lock";
  }
  return "icon_lock";
}

std::string ShopView::Cash(double value, int unit) {
  if (!GameTables::IsLoaded()) return {};
  NumberText numbers(GameTables::Get().Unit);
  // Made into a string of its own, because `numbers` ends with this call.
  return std::string(numbers.AppendFromCashUnit(value, unit));
}

std::string ShopView::Amount(double value, int unit) {
  if (!GameTables::IsLoaded()) return {};
  NumberText numbers(GameTables::Get().Unit);
  return std::string(numbers.AppendFromUnit(value, unit));
}

void ShopView::Shake(engine::Engine& engine, engine::Transform& t, float strength) {
  auto& tweens = engine.subsystem<engine::TweenManager>();
  tweens.kill(t, true);  // a pulse begun mid-pulse would keep that size as its rest
  tweens.punchScale(t, {strength, strength, 0}, 0.3, 6);
}

void ShopView::Sound(engine::Engine& engine, AudioEnums::SoundId id) { GameSound::Play(engine, id); }

void ShopView::PostRefresh(engine::Engine& engine, CurrencyEnums::CurrencyId id) {
  using C = CurrencyEnums::CurrencyId;
  auto* events = ActionEventDispatcher::InstanceIn(engine);
  if (!events) return;
  switch (id) {
    case C::Diamonds: events->PostEvent(ActionEnums::ActionID::RefreshUIDiamonds); return;
    case C::Coca: events->PostEvent(ActionEnums::ActionID::RefreshUICoca); return;
    case C::Cash: events->PostEvent(ActionEnums::ActionID::RefreshUICoins); return;
    default: return;
  }
}

bool ShopView::Covers(CurrencyEnums::CurrencyId id, double value, int unit) {
  using C = CurrencyEnums::CurrencyId;
  switch (id) {
    // Diamonds are a plain count without a unit of their own, hence the 0.
    case C::Diamonds: return Helper::CanAfford(PlayerData::Diamonds, 0, value, unit);
    case C::Coca: return Helper::CanAfford(PlayerData::Coca, PlayerData::CocaUnit, value, unit);
    case C::Cash: return Helper::CanAfford(PlayerData::Coins, PlayerData::CoinUnit, value, unit);
    // A video takes nothing from a balance; whether one is available is asked only in Pay, at the
    // press.
    case C::Ads: return true;
    default: return false;
  }
}

bool ShopView::Pay(const engine::Behaviour& view, ApplicationManager& app, double value, int unit,
                   CurrencyEnums::CurrencyId id, const std::function<void()>& complete) {
  // Comes before the currencies part ways, so a short balance ends here with its message and
  // `complete` does not run.
  if (!app.IsMinusCurrency(value, unit, id)) {
    app.AlertNotEnoughCurrency(id);
    return false;
  }
  if (id == CurrencyEnums::CurrencyId::Ads) {
    if (!AdManagerExtension::IsRewardVideoAvailable(view)) {
      // Asks for a video again, so that a later press may find one.
      AdManagerExtension::RefreshRewardVideo(view);
      app.AlertNoAdsAvailable();
      return false;
    }
    AdManagerExtension::ExecuteRewardAds(view, complete, nullptr);
    // False although the video was requested: the purchase is not complete yet, and `complete` is
    // left to the reward callback. Whatever it captures must still be alive then.
    return false;
  }
  complete();
  return true;
}
