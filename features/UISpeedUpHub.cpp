/*
 * Swaps the game screen between the boost's countdown and its idle icon, following
 * SpeedUpManager's callbacks until OnDestroy cancels them.
 */
#include "features/UISpeedUpHub.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "features/SpeedUpManager.h"

void UISpeedUpHub::Start() {
  SpeedUpManager* s = SpeedUpManager::InstanceIn(engine());
  if (!s) return;
  stateToken_ = s->RegisterSpeedUpHub([this](bool on) { SetState(on); });
  timeToken_ = s->RegisterSpeedUpTime([this](const std::string& t) {
    if (_TextProcessTimeOnHud) _TextProcessTimeOnHud->text = t;
  });
  if (_TextProcessTimeOnHud) _TextProcessTimeOnHud->text = s->TimeText();
  // Sets the right view at once instead of waiting for the next state change.
  SetState(s->IsReadyToUse);
}

void UISpeedUpHub::OnDestroy() {
  if (SpeedUpManager* s = SpeedUpManager::InstanceIn(engine())) {
    s->UnRegisterSpeedUpHub(stateToken_);
    s->UnRegisterSpeedUpTime(timeToken_);
  }
}

// The two objects get opposite states, so they are not shown together; either may be null.
void UISpeedUpHub::SetState(bool running) {
  if (_TransformTimeProcess) _TransformTimeProcess->setActive(running);
  if (_TransformSpeedUpIcon) _TransformSpeedUpIcon->setActive(!running);
}
