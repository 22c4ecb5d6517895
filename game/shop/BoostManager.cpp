/*
 * Builds one pooled row per entry of the boost table and keeps the rows up to date while the shop
 * is used. Start creates them and listens for language and diamond changes; each opening
 * recomputes the coin amounts, texts and price states. Buying is handled by the row itself, whose
 * diamond event comes back here and refreshes the prices of all rows.
 */
#include "game/shop/BoostManager.h"

#include "data/enums/PoolEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/pool/PoolManager.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/locale/ILocale.h"
#include "engine/scene/GameObject.h"
#include "game/core/ApplicationManager.h"
#include "game/grid/GameManager.h"
#include "game/shop/BoostProperty.h"
#include "game/shop/ShopView.h"

void BoostManager::Start() {
  Init();
  // The texts follow a language switch; the amounts stay those of the opening.
  if (auto* locale = engine().service<engine::ILocale>())
    localeListener_ = locale->addLanguageListener([this] {
      RefreshLanguage();
      for (BoostProperty* p : boost_properties) p->ShowCoins();
    });
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) {
    // The callback is kept in a member because OnSingletonDestroy has to hand the same one to
    // RemoveEvent.
    onDiamonds_ = EventCallback([this](const std::any&) { RefreshPrices(); });
    events->RegisterEvent(ActionEnums::ActionID::RefreshUIDiamonds, onDiamonds_);
  }
}

// Both registrations capture this object, so they are withdrawn before it goes away. An id of -1
// means no language listener was added.
void BoostManager::OnSingletonDestroy() {
  if (auto* locale = engine().service<engine::ILocale>(); locale && localeListener_ >= 0)
    locale->removeLanguageListener(localeListener_);
  if (auto* events = ActionEventDispatcher::InstanceIn(engine()))
    events->RemoveEvent(ActionEnums::ActionID::RefreshUIDiamonds, onDiamonds_);
}

void BoostManager::Init() {
  boost_properties.clear();
  if (!GameTables::IsLoaded()) return;
  PoolManager* pool = PoolManager::InstanceIn(engine());
  const BoostData& table = GameTables::Get().BoostData;
  for (int i = 0; i < table.GetSize(); ++i) {
    engine::GameObject* row = pool ? pool->GetPools(PoolEnums::PoolId::InteractBoostView, true) : nullptr;
    if (!row) continue;
    // A row from the pool may already carry the component from earlier use; reusing it avoids a
    // second one on the same object.
    auto* entry = row->getComponent<BoostProperty>();
    if (!entry) entry = &row->addComponent<BoostProperty>();
    entry->Init(table.GetBoost(i));
    if (transform_grid_content) row->transform().setParent(transform_grid_content, false);
    row->transform().setLocalScale({1, 1, 1});
    // The position counts the rows placed so far, not the table index, so a skipped entry leaves
    // no gap. The first rows sit at 195, 65 and -65.
    row->transform().setLocalPosition({0, kFirstRowY - kRowHeight * static_cast<float>(boost_properties.size()), 0});
    row->setActive(true);
    boost_properties.push_back(entry);
  }
  // Only the price states are set here; the coin amounts wait for EnableHud, which computes them
  // from the rate at opening.
  RefreshPrices();
}

void BoostManager::InteractOpen() {
  // A player exactly at the unlock level gets in.
  if (PlayerData::Level < kUnlockLevel) {
    if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->AlertLevelRequire(kUnlockLevel);
    return;
  }
  EnableHud();
}

// As in the unlock panel, touch is disabled after SetDialog, because a dialog closed by it may
// enable touch again.
void BoostManager::EnableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->SetDialog(this);
  if (transform_hub) transform_hub->setActive(true);
  if (GameManager* grid = GameManager::InstanceIn(engine())) grid->DisableTouch();
  // The profit computed here is stored in each row and is what a purchase pays, even if the
  // earning rate changes while the shop stays open.
  RefreshBoost();
  RefreshLanguage();
  RefreshPrices();
}

void BoostManager::DisableHud() {
  if (GameManager* grid = GameManager::InstanceIn(engine())) grid->EnableTouch();
  if (transform_hub) transform_hub->setActive(false);
  if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->UnSetDialog(this);
}

void BoostManager::RefreshBoost() {
  for (BoostProperty* p : boost_properties) p->RefreshCash();
}

void BoostManager::RefreshPrices() {
  for (BoostProperty* p : boost_properties) p->RefreshAffordable();
}

void BoostManager::RefreshLanguage() {
  for (BoostProperty* p : boost_properties) p->RefreshLanguage();
}

void BoostManager::InteractClose() {
  ShopView::Sound(engine(), AudioEnums::SoundId::TapOnButton);
  DisableHud();
}
