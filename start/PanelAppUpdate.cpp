/*
 * Binds the panel's single button and, on each press, opens the download address held in
 * GlobalData.
 */
#include "start/PanelAppUpdate.h"

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/ui/Button.h"
#include "start/session/GlobalData.h"

void PanelAppUpdate::OnInit(const engine::PanelDataPtr& /*data*/) { btnUpdate = &bind<engine::Button>("btnUpdate"); }

void PanelAppUpdate::OnOpen(const engine::PanelDataPtr& /*data*/) {
  if (!btnUpdate) return;
  // Reopening must not stack a second handler on the button.
  btnUpdate->removeAllListeners();
  btnUpdate->addListener([this] {
    // Read at the press and not at opening, so an address set in between still counts.
    const auto& url = GlobalData::DownloadUrl;
    if (!url || url->empty()) {
      engine::logWarn("PanelAppUpdate@@@no download address");
      return;
    }
    if (auto* opener = engine().service<engine::IUrlOpener>()) opener->openUrl(*url);
  });
}

// OnOpen tests this pointer and does nothing once it is cleared.
void PanelAppUpdate::ClearUIComponents() { btnUpdate = nullptr; }
