#pragma once
// Shown when the installed version is older than the server's: its one button
// opens the download page. It has no way to close; the start-up ends here.
#include "engine/ui/Panel.h"
#include "engine/ui/PanelData.h"

namespace engine {
class Button;
}

class PanelAppUpdateData : public engine::PanelData {};

class PanelAppUpdate : public engine::Panel {
 public:
  static constexpr const char* Name = "PanelAppUpdate";

  engine::Button* btnUpdate = nullptr;

  void OnInit(const engine::PanelDataPtr& data) override;
  void OnOpen(const engine::PanelDataPtr& data) override;
  void ClearUIComponents() override;
};
