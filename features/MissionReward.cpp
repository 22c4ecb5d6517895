/*
 * Fills and toggles one icon-and-amount line; Bind looks both widgets up by name under this
 * object, and while a widget has not been found its setter does nothing.
 */
#include "features/MissionReward.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"

void MissionReward::Bind() {
  _RewardIcon = engine::ViewFind::Child<engine::Image>(gameObject(), "rewardIcon");
  _RewardValue = engine::ViewFind::Child<engine::Text>(gameObject(), "rewardValue");
}
void MissionReward::SetIcon(const std::string& sprite) {
  if (_RewardIcon) _RewardIcon->sprite = sprite;
}
void MissionReward::SetValue(const std::string& text) {
  if (_RewardValue) _RewardValue->text = text;
}
void MissionReward::Enable() { gameObject().setActive(true); }
void MissionReward::Disable() { gameObject().setActive(false); }
