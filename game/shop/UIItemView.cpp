/*
 * Keeps one page on screen in step with the tables, the save and the balance. LoadLevel is the way
 * in: it copies the level's records into fields, reads the saved buy and upgrade counts, has
 * ComputePrices derive the current figures and ends in RefreshView, which for an unlocked level
 * ends in RefreshCoins. A tap on buy or upgrade hands the price to ShopView::Pay with a completion
 * callback, which raises the count, saves it and draws the page again. Bind has to run before
 * Enable, or the element pointers are still null and nothing is drawn.
 */
#include "game/shop/UIItemView.h"

#include <fmt/format.h>

#include "data/enums/ActionEnums.h"
#include "data/enums/MissionEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/events/MissionEventDispatcher.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "game/core/ApplicationManager.h"
#include "game/core/TextFormat.h"
#include "game/grid/GameManager.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"
#include "game/shop/ShopPrice.h"
#include "game/shop/ShopView.h"

namespace {

using C = CurrencyEnums::CurrencyId;
using engine::ViewFind;

// A null element is skipped, so the drawing code can pass each pointer just as Bind left it.
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

void SetFill(engine::Image* i, float f) {
  if (i) i->setFillAmount(f);
}

// Takes a fraction, not a percentage, and keeps two decimals: 0.25 becomes "-25.00%".
std::string Discount(double fraction) { return TextFormat::Format("-{0}%", fmt::format("{:.2f}", fraction * 100)); }

}  // namespace

void UIItemView::Bind(engine::GameObject& root) {
  t_level = ViewFind::Child<engine::Text>(root, "itemLevelText");
  t_name = ViewFind::Child<engine::Text>(root, "itemName");
  t_buy_price = ViewFind::Child<engine::Text>(root, "buyPrice");
  t_upgrade_price = ViewFind::Child<engine::Text>(root, "upgradePrice");
  t_earning = ViewFind::Child<engine::Text>(root, "earningText");
  t_upgrade_count = ViewFind::Child<engine::Text>(root, "upgradeCountText");
  t_damage = ViewFind::Child<engine::Text>(root, "damageText");
  t_buy_discount = ViewFind::Child<engine::Text>(root, "buyDiscountText");
  t_upgrade_discount = ViewFind::Child<engine::Text>(root, "upgradeDiscountText");
  i_icon = ViewFind::Child<engine::Image>(root, "itemIcon");
  i_buy_currency = ViewFind::Child<engine::Image>(root, "buyCurrency");
  i_upgrade_currency = ViewFind::Child<engine::Image>(root, "upgradeCurrency");
  bar_speed = ViewFind::Child<engine::Image>(root, "barSpeed");
  bar_earning = ViewFind::Child<engine::Image>(root, "barEarning");
  bar_damage = ViewFind::Child<engine::Image>(root, "barDamage");
  g_buy_discount = ViewFind::Object(root, "buyDiscount");
  g_upgrade_discount = ViewFind::Object(root, "upgradeDiscount");
  b_buy = ViewFind::Child<engine::Button>(root, "btnBuy");
  b_upgrade = ViewFind::Child<engine::Button>(root, "btnUpgrade");
  // The handlers capture this without owning it, so the buttons must not fire once the view is
  // destroyed.
  if (b_buy) b_buy->addListener([this] { InteractBuyItems(); });
  if (b_upgrade) b_upgrade->addListener([this] { InteractUpgradeItems(); });
  b_next = ViewFind::Child<engine::Button>(root, "btnNext");
  b_prev = ViewFind::Child<engine::Button>(root, "btnPrev");
  if (b_next) b_next->addListener([this] { Next(); });
  if (b_prev) b_prev->addListener([this] { Previous(); });
}

// LoadLevel comes before RefreshNotice because the notice copies the upgrade price that LoadLevel
// computes. A notice armed earlier can still fire inside LoadLevel, since drawing an unlocked
// level checks it.
void UIItemView::Enable() {
  is_enabled = true;
  last_level_buying = 0;
  LoadLevel(level);
  RefreshNotice();
}

// Clears the flag only. RefreshCoins does not test it, so an armed notice can still fire while the
// view is closed.
void UIItemView::Disable() { is_enabled = false; }

void UIItemView::Next() {
  ShopView::Sound(engine(), AudioEnums::SoundId::TapOnButton);
  // Stops at the end instead of wrapping: with 30 items, Next on level 30 gives min(31, 30) and
  // reloads level 30.
  LoadLevel(std::min(level + 1, total_items));
}

void UIItemView::Previous() {
  ShopView::Sound(engine(), AudioEnums::SoundId::TapOnButton);
  LoadLevel(std::max(level - 1, 1));
}

// Out-of-range levels are pulled to the nearest end, so 0 loads level 1. total_items must be at
// least 1, because std::clamp needs its lower bound not to exceed the upper one.
void UIItemView::LoadLevel(int item_level) {
  level = std::clamp(item_level, 1, total_items);
  if (b_prev) b_prev->interactable = level > 1;
  if (b_next) b_next->interactable = level < total_items;
  // Without tables the level and the paging buttons have already moved, but the figures and labels
  // stay as they were.
  if (!GameTables::IsLoaded()) return;
  const GameTables& t = GameTables::Get();
  if (const ItemNodeData* d = t.ItemNodeGroupData.GetDataItemWithLevel(level)) {
    price_data = d->Prices;
    price_unit_data = d->PricesUnit;
    price_upgrade_data = d->PricesUpgrade;
    price_unit_upgrade_data = d->PricesUnitUpgrade;
    price_buy_coefficient = d->PricesCoefficient;
    price_upgrade_coefficient = d->PriceUpgradeCoefficient;
    profit_per_sec = d->ProfitPerSec;
    profit_per_sec_unit = d->ProfitPerSecUnit;
    profit_per_upgrade_coefficient = d->ProfitPerUpgradeCoefficient;
  }
  if (!t.BulletsData.BulletsProperties.empty()) {
    const BulletsData& b = t.BulletsData.GetBullets(level);
    damage_bullet_per_hit = b.Damage;
    damage_bullet_per_hit_unit = b.DamageUnit;
    damage_bullet_coefficient = b.DamageCoefficient;
  }
  if (!t.ItemShopDetail.rows.empty()) {
    speed_value_percents = t.ItemShopDetail.GetSpeed(level);
    earning_value_percents = t.ItemShopDetail.GetEarning(level);
    damage_value_percents = t.ItemShopDetail.GetDamage(level);
  }
  price_diamonds = t.ItemDiamondPrices.GetPrice(level);
  // The saved counts must be read before ComputePrices, which grows the table's base values by
  // them.
  number_buy_times = PlayerData::GetNumberBuyItemProfitCoefficient(level);
  number_upgrade_times = PlayerData::GetNumberUpgradeItemProfitCoefficient(level);
  const int highest = PlayerData::LastLevelUnlocked;
  is_unlock = is_can_buy = level <= highest;
  // With level 10 as the highest unlocked, 9 and 10 exceed 10 - 2 and cost diamonds, while 8 is
  // the first one down that sells for currency_id.
  is_use_diamond = level > highest - 2;
  ComputePrices();
  RefreshView();
}

// Derives the figures from the base values and the counts, so calling it again does not compound
// the growth. The discounts are read here and kept in fields; RefreshView only shows them, so a
// changed discount appears after the next LoadLevel.
void UIItemView::ComputePrices() {
  discount_prices = ShopPrice::DiscountBuy();
  discount_upgrade_prices = ShopPrice::DiscountUpgrade();
  ShopPrice::Grown(price_data, price_unit_data, discount_prices, price_buy_coefficient, number_buy_times, price,
                   price_unit);
  ShopPrice::Grown(price_upgrade_data, price_unit_upgrade_data, discount_upgrade_prices, price_upgrade_coefficient,
                   number_upgrade_times, price_upgrade, price_upgrade_unit);
  // Earning and damage both grow with the upgrade count, not the buy count, and pass 0 as the
  // discount because discounts apply to prices only.
  ShopPrice::Grown(profit_per_sec, profit_per_sec_unit, 0, profit_per_upgrade_coefficient, number_upgrade_times,
                   price_earning, price_earning_unit);
  ShopPrice::Grown(damage_bullet_per_hit, damage_bullet_per_hit_unit, 0, damage_bullet_coefficient,
                   number_upgrade_times, damage_bullets, damage_bullets_unit);
}

// Draws from the fields alone and computes no prices, so callers must bring the fields up to date
// first.
void UIItemView::RefreshView() {
  SetText(t_level, std::to_string(level));
  if (i_icon) i_icon->sprite = "turret_" + std::to_string(level);
  if (!is_unlock) {
    for (engine::Text* t : {t_name, t_buy_price, t_upgrade_price, t_earning, t_upgrade_count, t_damage}) SetText(t, kLocked);
    for (engine::Image* i : {bar_speed, bar_earning, bar_damage}) SetFill(i, 0);
    // The level's own sprite stays in place and is only tinted nearly black. The same image serves
    // each page, so the unlocked branch has to set it back to white.
    if (i_icon) i_icon->color = engine::Color{0.1f, 0.1f, 0.12f, 1};
    if (i_buy_currency) i_buy_currency->sprite = ShopView::CurrencyIcon(C::Lock);
    if (i_upgrade_currency) i_upgrade_currency->sprite = ShopView::CurrencyIcon(C::Lock);
    if (g_buy_discount) g_buy_discount->setActive(false);
    if (g_upgrade_discount) g_upgrade_discount->setActive(false);
    if (b_buy) b_buy->interactable = false;
    if (b_upgrade) b_upgrade->interactable = false;
    // Leaving here skips RefreshCoins, so a locked page neither enables the buy button nor checks
    // the notice.
    return;
  }
  if (i_icon) i_icon->color = engine::Color::white();
  SetText(t_name, ApplicationLanguage::GetNameItem(level));
  SetFill(bar_speed, speed_value_percents);
  SetFill(bar_earning, earning_value_percents);
  SetFill(bar_damage, damage_value_percents);
  if (g_buy_discount) g_buy_discount->setActive(discount_prices > 0);
  if (g_upgrade_discount) g_upgrade_discount->setActive(discount_upgrade_prices > 0);
  SetText(t_buy_discount, Discount(discount_prices));
  SetText(t_upgrade_discount, Discount(discount_upgrade_prices));
  // Diamond prices are plain whole numbers; other prices are an amount with a unit and need
  // ShopView::Cash to be written out.
  SetText(t_buy_price, is_use_diamond ? std::to_string(price_diamonds) : ShopView::Cash(price, price_unit));
  if (i_buy_currency) i_buy_currency->sprite = ShopView::CurrencyIcon(is_use_diamond ? C::Diamonds : currency_id);
  SetText(t_upgrade_price, ShopView::Cash(price_upgrade, price_upgrade_unit));
  // Upgrades are charged in currency_id even on the levels whose box costs diamonds.
  if (i_upgrade_currency) i_upgrade_currency->sprite = ShopView::CurrencyIcon(currency_id);
  if (GameTables::IsLoaded()) {
    NumberText numbers(GameTables::Get().Unit);
    SetText(t_earning, TextFormat::Format(ApplicationLanguage::Text_description_earning_each_sec,
                                          std::string(numbers.AppendFromUnit(price_earning, price_earning_unit, 2))));
    SetText(t_damage, TextFormat::Format(ApplicationLanguage::Text_description_damage_each_hit,
                                         std::string(numbers.AppendFromUnit(damage_bullets, damage_bullets_unit))));
  }
  SetText(t_upgrade_count, TextFormat::Format(ApplicationLanguage::Text_description_lv, number_upgrade_times));
  // Depends on the unlock state alone, so the button stays on when the balance is short and the
  // tap goes on to ShopView::Pay.
  if (b_upgrade) b_upgrade->interactable = is_can_buy;
  RefreshCoins();
}

void UIItemView::RefreshCoins() {
  if (is_unlock && b_buy) {
    // The diamond balance is compared directly as a number, while the other currencies go through
    // Covers with the price's unit.
    b_buy->interactable = is_can_buy && (is_use_diamond ? PlayerData::Diamonds >= price_diamonds
                                                        : ShopView::Covers(currency_id, price, price_unit));
  }
  // Compares the coins with the price copied by RefreshNotice, not with the page's current price,
  // so paging to another level does not move the target.
  if (is_enabled_notice && Helper::CanAfford(PlayerData::Coins, PlayerData::CoinUnit, last_price_notice,
                                             last_price_unit_notice)) {
    // Disarmed before the callback runs, so a callback that leads back into RefreshCoins does not
    // fire it a second time.
    is_enabled_notice = false;
    if (onNoticeReached) onNoticeReached();
  }
}

void UIItemView::RefreshNotice() {
  last_price_notice = price_upgrade;
  last_price_unit_notice = price_upgrade_unit;
  // A price out of reach always arms the notice. One already affordable arms it only when the draw
  // is below kNoticeChance, and it then fires at the next RefreshCoins that still finds enough
  // coins. The draw is skipped when the first test holds.
  is_enabled_notice = !Helper::CanAfford(PlayerData::Coins, PlayerData::CoinUnit, price_upgrade, price_upgrade_unit) ||
                      engine().random().value() < kNoticeChance;
}

// --- buy -------------------------------------------------------------------------------

void UIItemView::InteractBuyItems() {
  ShopView::Sound(engine(), AudioEnums::SoundId::TapOnButton);
  if (!is_can_buy) return;
  ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  GameManager* grid = GameManager::InstanceIn(engine());
  if (!app) return;
  // The free cell is checked before payment, so the player is not charged for a box that has no
  // place on the grid. A missing grid gives the same message.
  if (!grid || !grid->IsFreeIndexGrid()) {
    app->ShowMessage(ApplicationLanguage::Text_description_no_more_park);
    return;
  }
  const C currency = is_use_diamond ? C::Diamonds : currency_id;
  const bool diamonds = currency == C::Diamonds;
  // A diamond price has no unit and passes 0. The callback holds this, so the view must still
  // exist when Pay runs it.
  if (!ShopView::Pay(*this, *app, diamonds ? price_diamonds : price, diamonds ? 0 : price_unit, currency,
                     [this] { CompleteBuy(); }))
    return;
  // Only a cash purchase that Pay accepted is remembered; Enable sets the value back to 0.
  if (currency == C::Cash) last_level_buying = level;
  ShopView::PostRefresh(engine(), currency);
}

void UIItemView::CompleteBuy() {
  ++number_buy_times;
  // The current price takes one more growth step in place of a full recount from the base. This
  // happens after a diamond purchase too, while price_diamonds keeps its table value.
  ShopPrice::GrowOnce(price, price_unit, price_buy_coefficient);
  // Saved before the redraw and the grid, so the save already counts this purchase when they run.
  PlayerData::SaveItemProfitCoefficient(level, number_buy_times);
  RefreshView();
  if (GameManager* grid = GameManager::InstanceIn(engine())) grid->SetBoxReward(level);
  if (auto* missions = MissionEventDispatcher::InstanceIn(engine()))
    missions->PostEvent(MissionEnums::MissionId::BuyItem);
}

// --- upgrade ---------------------------------------------------------------------------

void UIItemView::InteractUpgradeItems() {
  ShopView::Sound(engine(), AudioEnums::SoundId::TapOnButton);
  if (!is_can_buy) return;
  ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  if (!app) return;
  // The other views are told to refresh only when Pay returns true.
  if (ShopView::Pay(*this, *app, price_upgrade, price_upgrade_unit, currency_id, [this] { CompleteUpgrade(); }))
    ShopView::PostRefresh(engine(), currency_id);
}

// Runs as Pay's callback. The count goes up first because the save and both recalculations below
// use the new value.
void UIItemView::CompleteUpgrade() {
  ++number_upgrade_times;
  ShopPrice::GrowOnce(price_upgrade, price_upgrade_unit, price_upgrade_coefficient);
  PlayerData::SaveItemUpgradeProfitCoefficient(level, number_upgrade_times);
  // Earning and damage are recounted from their base values: going from 4 upgrades to 5 applies 5
  // growth steps to the base, not one more to the shown figure.
  ShopPrice::Grown(profit_per_sec, profit_per_sec_unit, 0, profit_per_upgrade_coefficient, number_upgrade_times,
                   price_earning, price_earning_unit);
  ShopPrice::Grown(damage_bullet_per_hit, damage_bullet_per_hit_unit, 0, damage_bullet_coefficient,
                   number_upgrade_times, damage_bullets, damage_bullets_unit);
  RefreshView();
  // The event carries the level, so listeners can tell which item's figures changed.
  if (auto* events = ActionEventDispatcher::InstanceIn(engine()))
    events->PostEvent(ActionEnums::ActionID::RefreshUpgradeItems, level);
  if (auto* missions = MissionEventDispatcher::InstanceIn(engine()))
    missions->PostEvent(MissionEnums::MissionId::UpgradeItem);
  // If value() is spread evenly from 0 to 1, about three upgrades in ten add the talk sound to the
  // level-up sound.
  if (engine().random().value() < kTalkChance) ShopView::Sound(engine(), AudioEnums::SoundId::ItemTouchTalk);
  if (i_icon) ShopView::Shake(engine(), i_icon->transform());
  ShopView::Sound(engine(), AudioEnums::SoundId::UpgradeLevelUp);
}
