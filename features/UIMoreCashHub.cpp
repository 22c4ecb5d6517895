/*
 * Keeps the game screen's countdown in step with MoreCashManager: Start subscribes to its state
 * and time callbacks, and OnDestroy gives both tokens back.
 */
#include "features/UIMoreCashHub.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "features/MoreCashManager.h"

void UIMoreCashHub::Start() {
  MoreCashManager* m = MoreCashManager::InstanceIn(engine());
  if (!m) return;
  stateToken_ = m->RegisterMoreCashHub([this](bool on) {
    if (_TransformTimeProcess) _TransformTimeProcess->setActive(on);
  });
  timeToken_ = m->RegisterMoreCashTime([this](const std::string& t) {
    if (_TextProcessTimeOnHud) _TextProcessTimeOnHud->text = t;
  });
  // The present time and state are copied once, so the display need not wait for a first callback.
  if (_TextProcessTimeOnHud) _TextProcessTimeOnHud->text = m->TimeText();
  if (_TransformTimeProcess) _TransformTimeProcess->setActive(m->IsReadyToUse);
}

void UIMoreCashHub::OnDestroy() {
  if (MoreCashManager* m = MoreCashManager::InstanceIn(engine())) {
    m->UnRegisterMoreCashHub(stateToken_);
    m->UnRegisterMoreCashTime(timeToken_);
  }
}
