/*
 * Finds the Button on its own object when it wakes and makes a press open PanelAccount without a
 * data object.
 */
#include "account/AccountButton.h"

#include "account/PanelAccount.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelManager.h"

void AccountButton::Awake() {
  selfBtn = getComponent<engine::Button>();
  if (selfBtn) selfBtn->addListener([this] { onClick(); });
}

void AccountButton::onClick() { engine().subsystem<engine::PanelManager>().open<PanelAccount>(nullptr, true); }
