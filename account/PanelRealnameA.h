#pragma once
// Shows a verified player the name and the masked identity-card number held
// in the session. The backdrop and the confirm button close it.
#include <memory>
#include <string>
#include <string_view>

#include "account/PanelRealnameAData.h"
#include "engine/ui/Panel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PanelRealnameA : public engine::Panel {
 public:
  static constexpr const char* Name = "PanelRealnameA";

  void OnInit(const engine::PanelDataPtr& data) override;
  void OnOpen(const engine::PanelDataPtr& data) override;
  void ClearUIComponents() override;

  // The first 6 characters, 8 stars, then everything after the 14th character
  // (an 18-character number keeps its last 4). A number shorter than 14
  // characters cannot be masked that way and is shown as one star per
  // character instead. Characters are counted as UTF-8 code points.
  static std::string maskIdCard(std::string_view idCard);

 private:
  engine::Button* mask = nullptr;
  engine::Button* btnSure = nullptr;
  engine::Text* TextName = nullptr;
  engine::Text* TextID = nullptr;
  std::shared_ptr<PanelRealnameAData> mPrivateData;
};
