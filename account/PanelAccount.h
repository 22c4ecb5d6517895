#pragma once
// The account panel: the common controls in one place a player can reach
// (the verified name, back to the start screen, log out). The controls are
// the layout's behaviours (RealnameButton, Backhomebtn, LogoutBtn, DelayBtn);
// this panel only closes itself when one of them leaves for the start screen,
// and on its backdrop and close button.
#include <memory>

#include "account/PanelAccountData.h"
#include "engine/ui/Panel.h"

class PanelAccount : public engine::Panel {
 public:
  static constexpr const char* Name = "PanelAccount";

  void OnInit(const engine::PanelDataPtr& data) override;
  void ClearUIComponents() override;

 private:
  std::shared_ptr<PanelAccountData> mPrivateData;
};
