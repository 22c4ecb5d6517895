/*
 * One row of the boost shop: it offers a span of earnings for a price in diamonds. Init takes the
 * table record and sets the texts and price, and RefreshCash later turns the current earning rate
 * into the stored profit. InteractBuy pays that stored profit, so RefreshCash must run before a
 * purchase. RefreshAffordable changes only how the button looks.
 */
#include "game/shop/BoostProperty.h"

#include <string>

#include "data/events/ActionEventDispatcher.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "game/core/ApplicationManager.h"
#include "game/core/TextFormat.h"
#include "game/earning/CurrencyEffects.h"
#include "game/earning/EarningManager.h"
#include "game/number/Helper.h"
#include "game/shop/ShopView.h"

using engine::ViewFind;

// Each span is a number of days times 86,400 seconds, so seven days are 604,800. An id outside the
// four gives 0.
double BoostProperty::Seconds(BoostData::TimeJumpId id) {
  switch (id) {
    case BoostData::TimeJumpId::OneDay: return 86400;
    case BoostData::TimeJumpId::SevenDay: return 604800;
    case BoostData::TimeJumpId::FourteenDay: return 1209600;
    case BoostData::TimeJumpId::ThirtyDay: return 2592000;
  }
  return 0;
}

void BoostProperty::Bind() {
  // Init can run again on a pooled row. Without this guard each run would add another listener,
  // and one press could buy more than once.
  if (bound_) return;
  bound_ = true;
  engine::GameObject& root = gameObject();
  description_jump_time = ViewFind::Child<engine::Text>(root, "boostDescription");
  description_value_coins = ViewFind::Child<engine::Text>(root, "boostCoins");
  icon = ViewFind::Child<engine::Image>(root, "boostIcon");
  button_buy = ViewFind::Child<engine::Button>(root, "btnBoostBuy");
  label_price_buy = ViewFind::Child<engine::Text>(root, "boostPrice");
  if (button_buy) button_buy->addListener([this] { InteractBuy(); });
}

void BoostProperty::Init(const BoostData::BoostProperty& record) {
  Bind();
  boost_property = record;
  // Set before RefreshLanguage, which picks the description by this id.
  time_jump_id = record.time_jump_id;
  RefreshLanguage();
  if (icon) icon->sprite = record.icon;
  if (label_price_buy) label_price_buy->text = std::to_string(record.price_diamonds);
  price_buy = record.price_diamonds;
}

void BoostProperty::RefreshLanguage() {
  if (!description_jump_time) return;
  switch (time_jump_id) {
    case BoostData::TimeJumpId::OneDay: description_jump_time->text = ApplicationLanguage::Text_description_time_jump_1_day; break;
    case BoostData::TimeJumpId::SevenDay: description_jump_time->text = ApplicationLanguage::Text_description_time_jump_7_day; break;
    case BoostData::TimeJumpId::FourteenDay:
      description_jump_time->text = ApplicationLanguage::Text_description_time_jump_14_day;
      break;
    case BoostData::TimeJumpId::ThirtyDay: description_jump_time->text = ApplicationLanguage::Text_description_time_jump_30_day; break;
  }
}

void BoostProperty::RefreshCash() {
  double rate = 0;
  int rateUnit = 0;
  if (const EarningManager* earning = EarningManager::InstanceIn(engine())) {
    rate = earning->ProfitPerSec();
    rateUnit = earning->ProfitUnit();
  }
  // A rate below 1 at unit 0 truncates to 0 and counts as 1 coin per second, so a player earning
  // nothing still gets an offer: one day is 1 x 86,400. A small value at a higher unit is left
  // alone, since it stands for a real amount.
  if (rateUnit == 0 && static_cast<long long>(rate) == 0) rate = 1;
  Helper::GetCashWithTime(profit, profit_unit, rate, rateUnit, Seconds(time_jump_id));
  ShowCoins();
}

// Kept apart from RefreshCash so that a language switch can rewrite the sentence without changing
// the amount on offer.
void BoostProperty::ShowCoins() {
  if (description_value_coins)
    description_value_coins->text = TextFormat::Format(ApplicationLanguage::Text_label_get, ShopView::Cash(profit, profit_unit));
}

void BoostProperty::RefreshAffordable() {
  // Having exactly the price counts as enough. The flag does not stop a press, which still reaches
  // InteractBuy and its alert.
  if (button_buy) button_buy->drawnDisabled = PlayerData::Diamonds < price_buy;
}

void BoostProperty::InteractBuy() {
  ShopView::Sound(engine(), AudioEnums::SoundId::TapOnButton);
  ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  if (!app) return;
  // The coins depend on this call returning true; on false the alert is shown and nothing is paid.
  if (!app->IsMinusCurrency(price_buy, 0, CurrencyEnums::CurrencyId::Diamonds)) {
    app->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
    return;
  }
  CurrencyEffects::FxEarnCoin(engine(), profit, profit_unit, {0, 0, 0});
  // Posted after the charge, so that BoostManager compares every row's price with the diamonds
  // that are left.
  if (auto* events = ActionEventDispatcher::InstanceIn(engine()))
    events->PostEvent(ActionEnums::ActionID::RefreshUIDiamonds);
}
