#pragma once
// Real-name verification: the player enters the name and the identity-card
// number, the server judges them, and a success is announced as
// EVENT_TYPE::OnRealNameSet (with the server's answer) before the panel
// closes. There is no close button: success is the only way out.
#include <memory>
#include <string>

#include "account/PanelRealNameData.h"
#include "engine/ui/Panel.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class PanelRealName : public engine::Panel {
 public:
  static constexpr const char* Name = "PanelRealName";

  void OnInit(const engine::PanelDataPtr& data) override;
  void ClearUIComponents() override;

  void onClickSure();
  void onRealNameRequest(const std::string& text);

 private:
  engine::InputField* InputFieldName = nullptr;
  engine::InputField* InputFieldID = nullptr;
  engine::Button* ButtonSure = nullptr;
  std::shared_ptr<PanelRealNameData> mPrivateData;
};
