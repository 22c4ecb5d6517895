/*
 * Turns a press of the attached button into a KVAdUtil rewarded sequence and keeps the button
 * locked until that sequence calls back. Awake wires the press; OnEnable takes the object off the
 * screen in review mode.
 */
#include "ads/RewardVideoButton.h"

#include "ads/KVAdUtil.h"
#include "engine/core/Object.h"
#include "engine/log/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "start/session/GlobalData.h"

void RewardVideoButton::Awake() {
  button_ = gameObject().getComponent<engine::Button>();
  if (!button_) {
    engine::logError("kivo_ad RewardVideoButton on '{}' needs a Button", gameObject().name());
    return;
  }
  button_->addListener([this] { onClick(); });
}

void RewardVideoButton::OnEnable() {
  if (GlobalData::isExamine) gameObject().setActive(false);
}

void RewardVideoButton::onClick() {
  KVAdUtil& ads = KVAdUtil::Instance();
  // A start inside the gate is dropped without its callback; keep the button usable then.
  if (!ads.mCanShowAd) return;
  button_->interactable = false;
  // The sequence can outlast the button, so the callback holds a weak reference and does nothing
  // once the button is gone.
  ads.showRewardAd([ref = engine::WeakRef<engine::Button>(button_)] {
    if (ref) ref->interactable = true;
  });
}
