/*
 * Asks for consent and keeps the panel open until the player accepts. OnInit() binds the four
 * buttons and makes sure a data object exists; a press then shows a toast, opens one of the
 * session's two addresses, or runs the opener's callback and closes.
 */
#include "account/PanelPersonInfoTip.h"

#include "bridge/CommonUtil.h"
#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/ui/Button.h"
#include "start/session/GlobalData.h"
#include "start/session/TextTip.h"

namespace {
void openAddress(engine::Engine& engine, const std::string& url) {
  // The platform may offer no URL opener; then, as when opening fails, the press only leaves a
  // warning in the log.
  engine::IUrlOpener* opener = engine.service<engine::IUrlOpener>();
  if (!opener) {
    engine::logWarn("PanelPersonInfoTip@@@no browser to open {}", url);
    return;
  }
  if (!opener->openUrl(url)) engine::logWarn("PanelPersonInfoTip@@@could not open {}", url);
}
}  // namespace

void PanelPersonInfoTip::OnInit(const engine::PanelDataPtr& data) {
  mPrivateData = std::dynamic_pointer_cast<PanelPersonInfoTipData>(data);
  if (!mPrivateData) mPrivateData = std::make_shared<PanelPersonInfoTipData>();
  btnReject = &bind<engine::Button>("btnReject");
  btnSure = &bind<engine::Button>("btnSure");
  ButtonXY = &bind<engine::Button>("ButtonXY");
  ButtonYS = &bind<engine::Button>("ButtonYS");
  btnReject->addListener([this] { clickReject(); });
  btnSure->addListener([this] { clickSure(); });
  ButtonXY->addListener([this] { clickXY(); });
  ButtonYS->addListener([this] { clickYS(); });
}

void PanelPersonInfoTip::ClearUIComponents() {
  btnReject = nullptr;
  btnSure = nullptr;
  ButtonXY = nullptr;
  ButtonYS = nullptr;
  mPrivateData.reset();
}

void PanelPersonInfoTip::clickReject() {
  engine::logInfo("PanelPersonInfoTip@@@用户点击了拒绝按钮");
  // There is no Close() here, and the callback is not told: the opener hears nothing of a
  // rejection.
  CommonUtil::showToast(ConstValue::TextTip::appUseAgree, false);
}

void PanelPersonInfoTip::clickSure() {
  // Keep the callback alive past Close(), which drops the data object.
  std::shared_ptr<PanelPersonInfoTipData> data = mPrivateData;
  // The callback runs while the panel is still open. Without a callback the panel just closes.
  if (data && data->cb) data->cb(true);
  Close();
}

void PanelPersonInfoTip::clickXY() { openAddress(engine(), GlobalData::urlXY); }

void PanelPersonInfoTip::clickYS() { openAddress(engine(), GlobalData::urlYS); }
