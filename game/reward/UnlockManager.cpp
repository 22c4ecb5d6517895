/*
 * Presents the reward for a new item level and pays it once or twice. UnlockItemLevel remembers
 * the level, fills the view, reports the level to the missions and opens the panel. The view's
 * buttons then lead to OnGetReward, directly with 1 or through a video with 2. The payout is
 * worked out afresh from the stored level, not from the text shown.
 */
#include "game/reward/UnlockManager.h"

#include "ads/facade/AdManagerExtension.h"
#include "data/enums/MissionEnums.h"
#include "data/events/MissionEventDispatcher.h"
#include "data/language/ApplicationLanguage.h"
#include "data/tables/GameTables.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationManager.h"
#include "game/earning/CurrencyEffects.h"
#include "game/grid/GameManager.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"
#include "game/reward/UIUnlockManager.h"

void UnlockManager::UnlockItemLevel(int item_level) {
  if (!GameTables::IsLoaded() || !_UiUnlockManager) return;
  const GameTables& t = GameTables::Get();
  const ItemNodeData* data = t.ItemNodeGroupData.GetDataItemWithLevel(item_level);
  if (!data) return;
  // Stored only after the item data is found, because OnGetReward later looks up the reward by
  // this level.
  _Level = item_level;
  // With an empty shop table the three bars are given 0 and the panel still opens.
  const bool bars = !t.ItemShopDetail.rows.empty();
  _UiUnlockManager->Init("turret_" + std::to_string(item_level), bars ? t.ItemShopDetail.GetSpeed(item_level) : 0,
                         bars ? t.ItemShopDetail.GetEarning(item_level) : 0,
                         bars ? t.ItemShopDetail.GetDamage(item_level) : 0, ApplicationLanguage::GetNameItem(item_level),
                         *data);
  if (_UiUnlockManager->label_value_share) {
    NumberText numbers(t.Unit);
    _UiUnlockManager->label_value_share->text =
        numbers.AppendFromUnit(t.ShareData.GetRewardValue(item_level), t.ShareData.GetRewardUnit(item_level));
  }
  // The mission hears of the level when the panel opens, whether or not the reward has been
  // collected yet.
  if (auto* missions = MissionEventDispatcher::InstanceIn(engine()))
    missions->PostEvent(MissionEnums::MissionId::ReachItems, item_level);
  EnableHud();
}

// SetDialog comes before DisableTouch: closing another dialog can turn grid touch back on, as the
// boost shop's DisableHud does, and the block has to come last.
void UnlockManager::EnableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->SetDialog(this);
  if (_UiUnlockManager) _UiUnlockManager->EnableHud();
  if (GameManager* grid = GameManager::InstanceIn(engine())) grid->DisableTouch();
}

void UnlockManager::DisableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->UnSetDialog(this);
  if (_UiUnlockManager) _UiUnlockManager->Disable();
  if (GameManager* grid = GameManager::InstanceIn(engine())) grid->EnableTouch();
}

void UnlockManager::DoubleReward() {
  if (!AdManagerExtension::IsRewardVideoAvailable(*this)) {
    if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->AlertNoAdsAvailable();
    return;
  }
  // The callback uses this object when the video has earned its reward, so the manager must still
  // exist then.
  AdManagerExtension::ExecuteRewardAds(*this, [this] { OnGetReward(2); }, nullptr);
}

// The argument is a multiplier, not a duration. Doubling 600,000 gives 1,200,000, above the
// 1,000,000 limit of the upper form, so FixUnit moves the amount to a higher unit before it is
// paid.
void UnlockManager::OnGetReward(int time) {
  double value = 0;
  int unit = 0;
  if (GameTables::IsLoaded()) {
    value = GameTables::Get().ShareData.GetRewardValue(_Level) * time;
    unit = GameTables::Get().ShareData.GetRewardUnit(_Level);
  }
  Helper::FixUnit(value, unit);
  DisableHud();
  CurrencyEffects::FxEarnCoin(engine(), value, unit, {0, 0, 0});
}
