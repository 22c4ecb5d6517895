/*
 * Shows a newly unlocked item and passes the player's choice on to UnlockManager. Bind must run
 * first to find the elements; Init then fills in the item and starts the opening animation, and
 * EnableHud makes the panel visible. From Init until the animation ends, is_running_unlocked
 * blocks both buttons and any further Init. The view pays nothing itself: closing or watching a
 * video calls the manager, which hides the panel and gives the reward.
 */
#include "game/reward/UIUnlockManager.h"

#include "data/language/ApplicationLanguage.h"
#include "data/tables/GameTables.h"
#include "data/tables/ItemNodeData.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "game/core/TextFormat.h"
#include "game/earning/EarningManager.h"
#include "game/number/NumberText.h"
#include "game/reward/UnlockManager.h"
#include "game/sound/GameSound.h"

using engine::ViewFind;

// Call this once per view, since a second call would register both listeners again. The panel
// starts hidden.
void UIUnlockManager::Bind() {
  engine::GameObject& root = gameObject();
  _TransformUnlockHud = ViewFind::Object(root, "unlockHud");
  _ProcessBarEarning = ViewFind::Child<engine::Image>(root, "unlockBarEarning");
  _ProcessBarSpeed = ViewFind::Child<engine::Image>(root, "unlockBarSpeed");
  _ProcessBarDamage = ViewFind::Child<engine::Image>(root, "unlockBarDamage");
  _NameItem = ViewFind::Child<engine::Text>(root, "unlockName");
  label_level = ViewFind::Child<engine::Text>(root, "unlockLevel");
  label_earning_coin_value = ViewFind::Child<engine::Text>(root, "unlockEarning");
  label_damage_value = ViewFind::Child<engine::Text>(root, "unlockDamage");
  label_value_share = ViewFind::Child<engine::Text>(root, "unlockReward");
  _LabelUnlocked = ViewFind::Child<engine::Text>(root, "unlockTitle");
  _LabelSpeed = ViewFind::Child<engine::Text>(root, "unlockLabelSpeed");
  _LabelEarning = ViewFind::Child<engine::Text>(root, "unlockLabelEarning");
  label_share = ViewFind::Child<engine::Text>(root, "unlockShare");
  image_icon = ViewFind::Child<engine::Image>(root, "unlockIcon");
  if (auto* b = ViewFind::Child<engine::Button>(root, "btnUnlockClose")) b->addListener([this] { Close(); });
  if (auto* b = ViewFind::Child<engine::Button>(root, "btnUnlockVideo")) b->addListener([this] { WatchAdsDoubleReward(); });
  if (_TransformUnlockHud) _TransformUnlockHud->setActive(false);
}

void UIUnlockManager::Init(const std::string& icon, float speed, float earning, float damage,
                           const std::string& name_item, const ItemNodeData& data) {
  if (is_running_unlocked) return;
  // Set before the routine starts, so no press gets through between filling the panel and its
  // first animation step.
  is_running_unlocked = true;
  if (image_icon) image_icon->sprite = icon;
  if (_ProcessBarEarning) _ProcessBarEarning->setFillAmount(earning);
  if (_ProcessBarSpeed) _ProcessBarSpeed->setFillAmount(speed);
  if (_ProcessBarDamage) _ProcessBarDamage->setFillAmount(damage);
  if (_NameItem) _NameItem->text = name_item;
  if (label_level) label_level->text = TextFormat::Format(ApplicationLanguage::Text_description_lv, "0");
  if (label_earning_coin_value && GameTables::IsLoaded()) {
    double v = 0;
    int u = 0;
    EarningManager::GetItemProfit(data, v, u);
    NumberText numbers(GameTables::Get().Unit);
    // The amount is copied into a string because the view from the number builder lasts only until
    // the next text is built.
    label_earning_coin_value->text = TextFormat::Format(ApplicationLanguage::Text_description_earning_each_sec,
                                                        std::string(numbers.AppendFromCashUnit(v, u)));
  }
  startRoutine(Opening());
}

// The icon stays at scale 0 for 0.5 s, then grows to 1.2 in 0.2 s. The last wait is 0.2 + 0.2 =
// 0.4 s, which covers the tween, since starting it does not wait for it.
engine::Routine UIUnlockManager::Opening() {
  if (image_icon) image_icon->transform().setLocalScale({0, 0, 0});
  co_await engine::waitForSeconds(kPopDelay);
  GameSound::Play(engine(), AudioEnums::SoundId::NewItems);
  if (image_icon)
    engine().subsystem<engine::TweenManager>().scale(image_icon->transform(), 1.2f, kPopSeconds).setEase(engine::Ease::OutBack);
  co_await engine::waitForSeconds(kBurstDelay + kPopSeconds);
  is_running_unlocked = false;
}

// The labels are read again at each opening, so they follow the language in use at that time.
void UIUnlockManager::EnableHud() {
  if (_TransformUnlockHud) _TransformUnlockHud->setActive(true);
  if (_LabelEarning) _LabelEarning->text = ApplicationLanguage::Text_label_earning;
  if (_LabelSpeed) _LabelSpeed->text = ApplicationLanguage::Text_label_speed;
  if (_LabelUnlocked) _LabelUnlocked->text = ApplicationLanguage::Text_label_unlocked;
  // The "2" shown to the player matches the factor UnlockManager::DoubleReward passes to
  // OnGetReward; change them together.
  if (label_share) label_share->text = TextFormat::Format(ApplicationLanguage::Text_description_revenue_from_ads, "2");
}

void UIUnlockManager::Disable() {
  if (_TransformUnlockHud) _TransformUnlockHud->setActive(false);
}

// OnGetReward hides the panel as well, so DisableHud runs twice on this path and must stay
// harmless when repeated.
void UIUnlockManager::Close() {
  if (is_running_unlocked || !_Manager) return;
  _Manager->DisableHud();
  _Manager->OnGetReward(1);
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
}

// The panel is not closed here. It goes away when the manager's reward callback runs, so without
// an available video the player can still close it for the single reward.
void UIUnlockManager::WatchAdsDoubleReward() {
  if (is_running_unlocked || !_Manager) return;
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  _Manager->DoubleReward();
}
