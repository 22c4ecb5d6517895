/*
 * Takes a name and a card number from two input fields, sends them through NetControl and acts on
 * the answer. onClickSure() checks the input and sends; onRealNameRequest() either shows the error
 * and leaves the panel open for another try, or announces the success and closes.
 */
#include "account/PanelRealName.h"

#include "bridge/CommonUtil.h"
#include "engine/core/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/log/Logger.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "net/NetControl.h"
#include "start/session/EVENT_TYPE.h"
#include "start/session/TextTip.h"

void PanelRealName::OnInit(const engine::PanelDataPtr& data) {
  mPrivateData = std::dynamic_pointer_cast<PanelRealNameData>(data);
  if (!mPrivateData) mPrivateData = std::make_shared<PanelRealNameData>();
  InputFieldName = &bind<engine::InputField>("InputFieldName");
  InputFieldID = &bind<engine::InputField>("InputFieldID");
  ButtonSure = &bind<engine::Button>("ButtonSure");
  ButtonSure->addListener([this] { onClickSure(); });
}

void PanelRealName::ClearUIComponents() {
  InputFieldName = nullptr;
  InputFieldID = nullptr;
  ButtonSure = nullptr;
  mPrivateData.reset();
}

void PanelRealName::onClickSure() {
  // Both pointers are null before OnInit() and again after ClearUIComponents().
  if (!InputFieldName || !InputFieldID) return;
  const std::string name = InputFieldName->text();
  // Only emptiness is tested, the name first, so with both fields blank the player sees just the
  // toast about the name.
  if (name.empty()) {
    CommonUtil::showToast(ConstValue::TextTip::plsEnterName, false);
    return;
  }
  const std::string card = InputFieldID->text();
  if (card.empty()) {
    CommonUtil::showToast(ConstValue::TextTip::plsEnterId, false);
    return;
  }
  // No in-flight guard: each confirm with both fields filled sends a request.
  engine::logDebug("PanelRealName@@@onClickSure");
  NetControl* net = NetControl::InstanceIn(engine());
  if (!net) {
    engine::logError("PanelRealName@@@no request sender; nothing is sent");
    return;
  }
  // The answer may arrive after the panel is gone; the weak reference then yields null and the
  // answer is dropped.
  engine::WeakRef<PanelRealName> self(this);
  net->realNameAuthentication(name, card, [self](const std::string& text) {
    if (PanelRealName* p = self.get()) p->onRealNameRequest(text);
  });
}

void PanelRealName::onRealNameRequest(const std::string& text) {
  const auto res = NetControl::CheckHttpRes(text, ConstValue::TextTip::plsRetry);
  if (res.contains("err")) {
    // An error that is not a string, such as a number or an object, is replaced by the general
    // retry text.
    CommonUtil::showToast(res["err"].is_string() ? res["err"].get<std::string>() : ConstValue::TextTip::plsRetry, false);
    return;
  }
  // Listeners get the raw answer text, not the parsed JSON, and get it before the panel closes.
  engine().subsystem<engine::EventBus>().send(ConstValue::EVENT_TYPE::OnRealNameSet, engine::EventArgs{text});
  Close();
}
