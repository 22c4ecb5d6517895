/*
 * Opens and closes the two shops and keeps their buttons and badges in step with the balances. One
 * callback serves the coin, diamond and Coca refresh events and leads to RefreshCoins, which
 * updates the item view, the rows of an open equipment shop and the equipment badge. Opening one
 * shop first closes the other through DisableHud. The equipment rows are built once, at the first
 * opening that finds the tables loaded, and are reused afterwards.
 */
#include "game/shop/ShopManager.h"

#include <limits>

#include "data/enums/PoolEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/pool/PoolManager.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/locale/ILocale.h"
#include "engine/scene/GameObject.h"
#include "game/core/ApplicationManager.h"
#include "game/grid/GameManager.h"
#include "game/number/Helper.h"
#include "game/shop/ShopView.h"
#include "game/shop/UIEquipmentView.h"
#include "game/shop/UIItemView.h"

void ShopManager::Start() {
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) {
    // Kept in a member because OnSingletonDestroy needs the same callback to remove the three
    // registrations; the lambda holds `this`.
    onCoins_ = EventCallback([this](const std::any&) { RefreshCoins(); });
    events->RegisterEvent(ActionEnums::ActionID::RefreshUICoins, onCoins_);
    events->RegisterEvent(ActionEnums::ActionID::RefreshUIDiamonds, onCoins_);
    events->RegisterEvent(ActionEnums::ActionID::RefreshUICoca, onCoins_);
  }
  if (auto* locale = engine().service<engine::ILocale>())
    localeListener_ = locale->addLanguageListener([this] { RefreshLanguage(); });
  if (_ItemView) _ItemView->onNoticeReached = [this] {
    if (transform_notice_shop && !transform_notice_shop->activeSelf()) transform_notice_shop->setActive(true);
  };
  if (transform_item_shop) transform_item_shop->setActive(false);
  if (transform_equipment_shop) transform_equipment_shop->setActive(false);
}

void ShopManager::OnSingletonDestroy() {
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) {
    events->RemoveEvent(ActionEnums::ActionID::RefreshUICoins, onCoins_);
    events->RemoveEvent(ActionEnums::ActionID::RefreshUIDiamonds, onCoins_);
    events->RemoveEvent(ActionEnums::ActionID::RefreshUICoca, onCoins_);
  }
  if (auto* locale = engine().service<engine::ILocale>(); locale && localeListener_ >= 0)
    locale->removeLanguageListener(localeListener_);
}

void ShopManager::Open() {
  if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->SetDialog(this);
  if (GameManager* grid = GameManager::InstanceIn(engine())) grid->DisableTouch();
  ShopView::Sound(engine(), AudioEnums::SoundId::TapOnButton);
}

void ShopManager::EnableItemShop() {
  // The other shop has to close before Open runs: DisableHud gives the grid its touches back and
  // unsets the dialog, which would undo Open if it came later.
  if (IsEnableEquipmentShop) DisableHud();
  Open();
  IsEnabledItemShop = true;
  if (transform_item_shop) transform_item_shop->setActive(true);
  if (transform_notice_shop) transform_notice_shop->setActive(false);
  if (_ItemView) _ItemView->Enable();
}

void ShopManager::EnableEquipmentShop() {
  if (IsEnabledItemShop) DisableHud();
  Open();
  IsEnableEquipmentShop = true;
  BuildEquipmentViews();
  if (transform_equipment_shop) transform_equipment_shop->setActive(true);
  if (transform_notice_equipments) transform_notice_equipments->setActive(false);
  // RefreshCoins skips the rows while this shop is closed, so rows from an earlier opening catch
  // up with the balance here.
  for (UIEquipmentView* v : _EquipmentViews) v->RefreshState();
  RefreshEquipmentNotice();
}

void ShopManager::BuildEquipmentViews() {
  // built_ is set only once the tables are loaded, so an opening before that leaves the list empty
  // and the next one tries again.
  if (built_ || !GameTables::IsLoaded()) return;
  built_ = true;
  PoolManager* pool = PoolManager::InstanceIn(engine());
  const EquipmentGroupData& table = GameTables::Get().EquipmentData;
  for (int i = 0; i < table.GetSize(); ++i) {
    const EquipmentData* data = table.GetData(i);
    if (!data || data->AbilityId == EquipmentEnums::AbilityId::None) continue;
    engine::GameObject* row = pool ? pool->GetPools(PoolEnums::PoolId::InteractEquipmentView, true) : nullptr;
    if (!row) continue;
    if (transform_equipment_content) row->transform().setParent(transform_equipment_content, false);
    // An object from the pool may already carry the view; a second one on the same row would
    // handle its button too.
    auto* view = row->getComponent<UIEquipmentView>();
    if (!view) view = &row->addComponent<UIEquipmentView>();
    // Placed by the number of views made so far, not by the table index, so a skipped record
    // leaves no gap: the first row is at 360, the third at 360 - 2 x 96 = 168.
    row->transform().setLocalPosition({0, kFirstRowY - kRowHeight * static_cast<float>(_EquipmentViews.size()), 0});
    view->Init(*data);
    _EquipmentViews.push_back(view);
  }
}

void ShopManager::DisableHud() {
  // Read before the flags are cleared, because it decides below whether the item view is closed
  // and the listener told.
  const bool wasItemShop = IsEnabledItemShop;
  IsEnabledItemShop = IsEnableEquipmentShop = false;
  if (transform_item_shop) transform_item_shop->setActive(false);
  if (transform_equipment_shop) transform_equipment_shop->setActive(false);
  if (GameManager* grid = GameManager::InstanceIn(engine())) grid->EnableTouch();
  if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->UnSetDialog(this);
  if (wasItemShop && _ItemView) {
    _ItemView->Disable();
    // Runs last, when the flags are cleared and the dialog is released, so a dialog opened by the
    // callback is not undone by this close.
    if (onItemShopClosed) onItemShopClosed(_ItemView->last_level_buying);
  }
}

void ShopManager::InteractClose() {
  ShopView::Sound(engine(), AudioEnums::SoundId::TapOnButton);
  DisableHud();
}

void ShopManager::RefreshCoins() {
  if (_ItemView) _ItemView->RefreshCoins();
  if (IsEnableEquipmentShop)
    for (UIEquipmentView* v : _EquipmentViews) v->RefreshState();
  // The badge appears once per arming: the flag drops as soon as the coins cover the remembered
  // price, and later coin changes do nothing until RefreshEquipmentNotice arms it again.
  if (is_enabled_notice_equipment &&
      Helper::CanAfford(PlayerData::Coins, PlayerData::CoinUnit, last_price_notice_equipment,
                        last_price_unit_notice_equipment)) {
    is_enabled_notice_equipment = false;
    if (transform_notice_equipments && !transform_notice_equipments->activeSelf())
      transform_notice_equipments->setActive(true);
  }
}

// Remembers the lowest current price among the rows and decides whether the badge may appear for
// it. With no rows, the earlier price and flag stay as they were.
void ShopManager::RefreshEquipmentNotice() {
  bool any = false;
  double best = 0;
  int bestUnit = 0;
  for (UIEquipmentView* v : _EquipmentViews) {
    // The first row is taken without a comparison, since the starting 0 would otherwise remain the
    // lowest price.
    if (!any || Helper::CompareAmounts(v->price_real_upgrade, v->price_unit_real_upgrade, best, bestUnit) < 0) {
      best = v->price_real_upgrade;
      bestUnit = v->price_unit_real_upgrade;
      any = true;
    }
  }
  if (!any) return;
  last_price_notice_equipment = best;
  last_price_unit_notice_equipment = bestUnit;
  // A price still out of reach arms the badge for the moment the coins cover it. One already
  // covered is armed only by a random draw below kNoticeChance, and the next coin refresh then
  // shows the badge.
  is_enabled_notice_equipment = !Helper::CanAfford(PlayerData::Coins, PlayerData::CoinUnit, best, bestUnit) ||
                                engine().random().value() < UIItemView::kNoticeChance;
}

void ShopManager::RefreshLanguage() {
  // The item view is redrawn only while enabled, but the equipment rows are redrawn even when
  // hidden, because opening their shop refreshes button states and not texts.
  if (_ItemView && _ItemView->is_enabled) _ItemView->RefreshView();
  for (UIEquipmentView* v : _EquipmentViews) v->RefreshLanguage();
}
