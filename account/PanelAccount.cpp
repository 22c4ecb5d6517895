/*
 * Gives its four buttons the same Close() handler and falls back to an empty data object when the
 * opener passes none, as AccountButton does.
 */
#include "account/PanelAccount.h"

#include "engine/ui/Button.h"

void PanelAccount::OnInit(const engine::PanelDataPtr& data) {
  mPrivateData = std::dynamic_pointer_cast<PanelAccountData>(data);
  if (!mPrivateData) mPrivateData = std::make_shared<PanelAccountData>();
  for (const char* name : {"mask", "btnClose", "btnBackHome", "btnLogout"})
    bind<engine::Button>(name).addListener([this] { Close(); });
}

void PanelAccount::ClearUIComponents() { mPrivateData.reset(); }
