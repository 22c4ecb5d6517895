#pragma once
// The toast: a short message that closes itself one second (real time) after
// its latest opening. Opened as a single instance by CommonUtil::showToast, so
// a new text replaces the one showing and restarts the second. It sits on the
// top layer, above every other panel.
#include <memory>

#include "bridge/PanelToastData.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Panel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PanelToast : public engine::Panel {
 public:
  static constexpr const char* Name = "PanelToast";
  static constexpr engine::PanelLayer Layer = engine::PanelLayer::Top;
  static constexpr double kShowSeconds = 1.0;

  void OnInit(const engine::PanelDataPtr& data) override;
  void OnOpen(const engine::PanelDataPtr& data) override;
  void ClearUIComponents() override;

  const std::string& shownText() const;

 private:
  engine::Routine closeLater();

  engine::RoutineHandle tween;  // the pending close
  engine::Image* bg = nullptr;
  engine::Text* Text = nullptr;
  std::shared_ptr<PanelToastData> mPrivateData;
};
