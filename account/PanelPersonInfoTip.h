#pragma once
// Consent to the user agreement and the privacy policy. Rejecting only repeats
// a toast; accepting calls the opener's callback with true and closes the
// panel. The two links open the documents in the browser and leave the panel
// as it is. The panel stores nothing itself.
#include <memory>

#include "account/PanelPersonInfoTipData.h"
#include "engine/ui/Panel.h"

namespace engine {
class Button;
}

class PanelPersonInfoTip : public engine::Panel {
 public:
  static constexpr const char* Name = "PanelPersonInfoTip";

  void OnInit(const engine::PanelDataPtr& data) override;
  void ClearUIComponents() override;

  void clickReject();
  void clickSure();
  void clickXY();
  void clickYS();

 private:
  engine::Button* btnReject = nullptr;
  engine::Button* btnSure = nullptr;
  engine::Button* ButtonXY = nullptr;
  engine::Button* ButtonYS = nullptr;
  std::shared_ptr<PanelPersonInfoTipData> mPrivateData;
};
