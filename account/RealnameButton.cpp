/*
 * Looks up the button on its own object in Awake and hooks onClick to it, which opens
 * PanelRealnameA.
 */
#include "account/RealnameButton.h"

#include "account/PanelRealnameA.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelManager.h"

void RealnameButton::Awake() {
  selfBtn = getComponent<engine::Button>();
  if (selfBtn) selfBtn->addListener([this] { onClick(); });
}

void RealnameButton::onClick() { engine().subsystem<engine::PanelManager>().open<PanelRealnameA>(); }
