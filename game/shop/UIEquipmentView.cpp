/*
 * Drives one ability's row in the equipment shop. Init finds the elements, copies the table record
 * and derives the price from the saved level; RefreshLabels and RefreshState then write the texts
 * and the button state from those fields. A press goes through InteractUpgrade to ShopView::Pay,
 * and the level rises only in the completion, CompleteUpgrade. price_upgrade stays the base price
 * throughout, while price_real_upgrade is the price at the current level.
 */
#include "game/shop/UIEquipmentView.h"

#include <fmt/format.h>

#include "data/enums/ActionEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/PlayerData.h"
#include "data/tables/EquipmentData.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "game/core/ApplicationManager.h"
#include "game/core/TextFormat.h"
#include "game/shop/ShopPrice.h"
#include "game/shop/ShopView.h"

namespace {

using C = CurrencyEnums::CurrencyId;
using A = EquipmentEnums::AbilityId;
using engine::ViewFind;

const std::string& AbilityName(A id) {
  // Static because the function returns a reference, which must still refer to a string after the
  // call.
  static const std::string kNone;
  switch (id) {
    case A::IncreaseEarnCoins: return ApplicationLanguage::Text_name_ability_increase_earn_coins;
    case A::DiscountBuy: return ApplicationLanguage::Text_name_ability_discount_buy;
    case A::MultiRewardCoins: return ApplicationLanguage::Text_name_ability_multi_reward_coins;
    case A::DiscountUpgradeItems: return ApplicationLanguage::Text_name_ability_discount_upgrade_items;
    case A::DiscountUpgradeFood: return ApplicationLanguage::Text_name_ability_discount_upgrade_food;
    case A::IncreaseEarnFood: return ApplicationLanguage::Text_name_ability_increase_earn_food;
    case A::IncreaseCritAmount: return ApplicationLanguage::Text_name_ability_increase_crit_amount;
    case A::IncreaseCritRate: return ApplicationLanguage::Text_name_ability_increase_crit_rate;
    case A::IncreaseDamage: return ApplicationLanguage::Text_name_ability_increase_damage;
    default: return kNone;
  }
}

}  // namespace

void UIEquipmentView::Init(const EquipmentData& data) {
  engine::GameObject& root = gameObject();
  t_name = ViewFind::Child<engine::Text>(root, "abilityName");
  t_level = ViewFind::Child<engine::Text>(root, "abilityLevel");
  t_price = ViewFind::Child<engine::Text>(root, "abilityPrice");
  t_value = ViewFind::Child<engine::Text>(root, "abilityValue");
  i_icon = ViewFind::Child<engine::Image>(root, "abilityIcon");
  i_currency = ViewFind::Child<engine::Image>(root, "abilityCurrency");
  b_upgrade = ViewFind::Child<engine::Button>(root, "btnAbilityUpgrade");
  if (b_upgrade) {
    // The row may come from the pool with a listener from earlier use; left in place, it would
    // make one press upgrade twice.
    b_upgrade->removeAllListeners();
    b_upgrade->addListener([this] { InteractUpgrade(); });
  }
  equipment_id = data.AbilityId;
  currency_id = data.CurrencyId;
  price_upgrade = data.Price;
  price_unit_upgrade = data.PriceUnit;
  price_coefficient_per_buy = data.PriceCoefficient;
  profit_upgrade_value = data.UpgradeValue;
  upgrade_from_level = data.UpgradeFromLevel;
  upgrade_max_level = data.MaxLevel;
  // Has to be read before the price is computed, since the level is the exponent: base 100 with
  // coefficient 2 costs 800 at level 3. The 0 passed to Grown means no discount applies to
  // abilities.
  level_upgrade = ShopPrice::AbilityLevel(equipment_id);
  ShopPrice::Grown(price_upgrade, price_unit_upgrade, 0, price_coefficient_per_buy, level_upgrade, price_real_upgrade,
                   price_unit_real_upgrade);
  if (i_icon) {
    // An identifier without a key leaves the icon's sprite as it is, and the rest of the row is
    // still set up.
    try {
      i_icon->sprite = "icon_" + EquipmentEnums::GetKey(equipment_id);
    } catch (const std::out_of_range&) {
    }
  }
  if (i_currency) i_currency->sprite = ShopView::CurrencyIcon(currency_id);
  RefreshLanguage();
  RefreshState();
}

void UIEquipmentView::RefreshLanguage() {
  if (t_name) t_name->text = AbilityName(equipment_id);
  RefreshLabels();
}

void UIEquipmentView::RefreshLabels() {
  if (t_level) t_level->text = TextFormat::Format(ApplicationLanguage::Text_description_lv, level_upgrade);
  // Shows the total over the levels, not the gain of the next one: a value of 5 at level 3 reads
  // +15%.
  if (t_value) t_value->text = fmt::format("+{:g}%", static_cast<double>(profit_upgrade_value) * level_upgrade);
  if (t_price)
    t_price->text = IsMaxLevel() ? ApplicationLanguage::Text_label_max
                    : currency_id == C::Diamonds
                        ? std::to_string(static_cast<int>(price_real_upgrade))
                    : currency_id == C::Coca ? ShopView::Amount(price_real_upgrade, price_unit_real_upgrade)
                                             : ShopView::Cash(price_real_upgrade, price_unit_real_upgrade);
  // At the top level the price text holds the max label, so a currency icon beside it would make
  // no sense.
  if (i_currency) i_currency->gameObject().setActive(!IsMaxLevel());
}

void UIEquipmentView::RefreshState() {
  if (!b_upgrade) return;
  // Checked before the currency, so that neither a full balance nor a price in videos can turn the
  // button on for a maxed or too-early ability.
  if (PlayerData::Level < upgrade_from_level || IsMaxLevel()) {
    b_upgrade->interactable = false;
    return;
  }
  switch (currency_id) {
    case C::Cash:
    case C::Coca: b_upgrade->interactable = ShopView::Covers(currency_id, price_real_upgrade, price_unit_real_upgrade); break;
    case C::Diamonds: b_upgrade->interactable = PlayerData::Diamonds >= static_cast<int>(price_upgrade); break;
    // Stays on even when no video is ready; Pay then shows the no-ads message at the press.
    case C::Ads: b_upgrade->interactable = true; break;
    default: b_upgrade->interactable = false; break;
  }
}

void UIEquipmentView::InteractUpgrade() {
  ShopView::Sound(engine(), AudioEnums::SoundId::TapOnButton);
  ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  // A press that reaches a maxed or too-early ability (the button is off) changes nothing.
  if (!app || IsMaxLevel() || PlayerData::Level < upgrade_from_level) return;
  // The result is not needed, since everything that follows a payment sits in the completion. For
  // a video that runs later, so this row must still exist by then.
  ShopView::Pay(*this, *app, price_real_upgrade, price_unit_real_upgrade, currency_id, [this] { CompleteUpgrade(); });
}

// Runs once the price is paid or the video rewarded. The level is raised and saved first, because
// the new price, the labels and the button state are all derived from it.
void UIEquipmentView::CompleteUpgrade() {
  ++level_upgrade;
  PlayerData::SaveEquipmentUpgrade(equipment_id, level_upgrade);
  // Computed from the base price again instead of multiplied on, so it equals what Init would
  // derive from the saved level.
  ShopPrice::Grown(price_upgrade, price_unit_upgrade, 0, price_coefficient_per_buy, level_upgrade, price_real_upgrade,
                   price_unit_real_upgrade);
  RefreshLabels();
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) {
    using E = ActionEnums::ActionID;
    // Tells the systems that depend on the upgraded ability to update. The three combat abilities
    // share one event, and an ability not named here posts none.
    switch (equipment_id) {
      case A::IncreaseEarnCoins: events->PostEvent(E::UpdateEarningCoins); break;
      case A::DiscountBuy: events->PostEvent(E::UpdateDiscountBuy); break;
      case A::IncreaseCritAmount:
      case A::IncreaseCritRate:
      case A::IncreaseDamage: events->PostEvent(E::RefreshEquipmentData); break;
      default: break;
    }
  }
  // Posted after the new price is in place, because ShopManager answers the event by refreshing
  // the rows of the open shop, this one included.
  ShopView::PostRefresh(engine(), currency_id);
  // Repeated directly, so the button is right even when there is no dispatcher to carry the event.
  RefreshState();
  if (i_icon) ShopView::Shake(engine(), i_icon->transform());
  ShopView::Sound(engine(), AudioEnums::SoundId::UpgradeLevelUp);
}
