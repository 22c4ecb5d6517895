/*
 * Runs one form in three modes. freshUI() arranges it for the current mode and clickSure() picks
 * the matching request; each request sets its own busy flag, and its answer handler clears that
 * flag first. A registration goes on into doLogin(), a password change returns to LOGIN mode, and
 * a login closes the panel before announcing itself. Beside this, codeTick() and tickAt() call
 * each other once a second to count down GlobalData::SmsTimer.
 */
#include "account/PanelRegister.h"

#include <nlohmann/json.hpp>

#include "bridge/CommonUtil.h"
#include "engine/core/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/log/Logger.h"
#include "engine/routine/RoutineWait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/NetControl.h"
#include "start/session/DeviceKeys.h"
#include "start/session/EVENT_TYPE.h"
#include "start/session/GlobalData.h"
#include "start/session/OtherInfo.h"
#include "start/session/SMSCode.h"
#include "start/session/TextTip.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// Counts UTF-8 characters by skipping continuation bytes: an accented two-byte letter plus two
// digits is 4 bytes but 3 characters, and so too short for a password of at least 4.
size_t charCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// An "err" that is not a string is shown as its JSON text, so the number 5 appears as "5"; the
// fallback serves only an answer without "err".
std::string errText(const ordered_json& res, const std::string& fallback) {
  auto it = res.find("err");
  if (it == res.end()) return fallback;
  return it->is_string() ? it->get<std::string>() : it->dump();
}

void setShown(engine::GameObject* go, bool shown) {
  if (go) go->setActive(shown);
}

void toast(const std::string& text) { CommonUtil::showToast(text, false); }

// Callers have to test the result for null; the log entry is already written here.
NetControl* net(engine::Engine& engine) {
  NetControl* n = NetControl::InstanceIn(engine);
  if (!n) engine::logError("PanelRegister@@@no request sender; nothing is sent");
  return n;
}

// The SMS answer needs nothing of the panel, so it is reported even when the
// panel has closed in the meantime.
void reportSmsAnswer(const std::string& text) {
  const ordered_json res = NetControl::CheckHttpRes(text, ConstValue::TextTip::plsRetry);
  if (res.contains("err"))
    toast(errText(res, ConstValue::TextTip::plsRetry));
  else
    toast(ConstValue::TextTip::getSmsCodeSuccess);
}

}  // namespace

// Creates the data object on demand, so mode() works even after a failed cast or after
// ClearUIComponents() has dropped the object.
PanelRegisterData& PanelRegister::data() {
  if (!mPrivateData) mPrivateData = std::make_shared<PanelRegisterData>();
  return *mPrivateData;
}

void PanelRegister::OnInit(const engine::PanelDataPtr& d) {
  mPrivateData = std::dynamic_pointer_cast<PanelRegisterData>(d);
  // Called only for its side effect of replacing a null data object.
  data();
  spLogin = &bindObject("spLogin");
  spRegister = &bindObject("spRegister");
  spChangePwd = &bindObject("spChangePwd");
  ImageTitle = &bind<engine::Image>("ImageTitle");
  btnClose = &bind<engine::Button>("btnClose");
  elementUserName = &bindObject("elementUserName");
  InputFieldUserName = &bind<engine::InputField>("InputFieldUserName");
  elementPhone = &bindObject("elementPhone");
  InputFieldPhone = &bind<engine::InputField>("InputFieldPhone");
  elementCode = &bindObject("elementCode");
  InputFieldCode = &bind<engine::InputField>("InputFieldCode");
  btnCode = &bind<engine::Button>("btnCode");
  TextCode = &bind<engine::Text>("TextCode");
  elementPwd = &bindObject("elementPwd");
  InputFieldPwd = &bind<engine::InputField>("InputFieldPwd");
  elementForget = &bindObject("elementForget");
  ImageForget = &bind<engine::Button>("ImageForget");
  elementPwd1 = &bindObject("elementPwd1");
  InputFieldPwd1 = &bind<engine::InputField>("InputFieldPwd1");
  elementInvite = &bindObject("elementInvite");
  InputFieldInvite = &bind<engine::InputField>("InputFieldInvite");
  elementRegister = &bindObject("elementRegister");
  btnRegister = &bind<engine::Button>("btnRegister");
  btnSure = &bind<engine::Button>("btnSure");

  btnClose->addListener([this] { Close(); });
  btnRegister->addListener([this] { clickRegister(); });
  btnCode->addListener([this] { clickCode(); });
  btnSure->addListener([this] { clickSure(); });
  ImageForget->addListener([this] { clickForget(); });
}

void PanelRegister::OnOpen(const engine::PanelDataPtr& d) {
  // Anything but a register data object means a fresh one, in REGISTER mode.
  mPrivateData = std::dynamic_pointer_cast<PanelRegisterData>(d);
  // If the cast gave null, the mode() call inside creates the new data object.
  freshUI();
}

void PanelRegister::ClearUIComponents() {
  // The tick goes first, so that it cannot run on a cleared panel. GlobalData::SmsTimer is left
  // alone and keeps its value for the next opening.
  if (tickRoutine_) stopRoutine(tickRoutine_);
  tickRoutine_.reset();
  spLogin = spRegister = spChangePwd = nullptr;
  ImageTitle = nullptr;
  // A null btnSure is also the sign by which freshUI() and the three request methods know that the
  // controls are gone, for instance when a late answer arrives.
  btnClose = btnCode = ImageForget = btnRegister = btnSure = nullptr;
  elementUserName = elementPhone = elementCode = elementPwd = elementForget = elementPwd1 = elementInvite =
      elementRegister = nullptr;
  InputFieldUserName = InputFieldPhone = InputFieldCode = InputFieldPwd = InputFieldPwd1 = InputFieldInvite = nullptr;
  TextCode = nullptr;
  mPrivateData.reset();
}

engine::GameObject* PanelRegister::getTitleSprite(RegisterType type) const {
  switch (type) {
    case RegisterType::REGISTER: return spRegister;
    case RegisterType::CHANE_PWD: return spChangePwd;
    // Any mode that is not one of the two above counts as login, here as in freshUI() and
    // clickSure().
    default: return spLogin;
  }
}

void PanelRegister::freshUI() {
  if (!btnSure) return;
  const RegisterType type = mode();
  engine::GameObject* title = getTitleSprite(type);
  for (engine::GameObject* picture : {spLogin, spRegister, spChangePwd}) setShown(picture, picture == title);

  const bool reg = type == RegisterType::REGISTER;
  const bool login = type != RegisterType::REGISTER && type != RegisterType::CHANE_PWD;
  // The user name and invite rows stay hidden in all modes. doRegister() passes the phone number
  // twice and still sends whatever text the invite field holds.
  setShown(elementUserName, false);
  setShown(elementPhone, true);
  setShown(elementForget, login);
  setShown(elementPwd1, !login);
  setShown(elementInvite, false);
  setShown(elementCode, !login);
  setShown(&btnCode->gameObject(), !login);
  // Shown in password mode too, which gives the player a way from there to the registration form.
  setShown(elementRegister, !reg);

  if (reg) {
    InputFieldUserName->setText("");
    InputFieldPhone->setText("");
    InputFieldPwd->setText("");
    InputFieldPwd1->setText("");
    // Restarts the ticks for a countdown that an earlier opening of the panel may have left in
    // GlobalData::SmsTimer.
    codeTick();
  } else if (type == RegisterType::CHANE_PWD) {
    // The phone field is not cleared, so a number typed on the login form carries over.
    InputFieldCode->setText("");
    InputFieldPwd->setText("");
    InputFieldPwd1->setText("");
    codeTick();
  } else {
    fillFromStoredCredentials();
  }
}

void PanelRegister::fillFromStoredCredentials() {
  const std::string record = DeviceKeys::readAccountPwd();
  if (record.empty()) return;
  // With exceptions switched off, bad JSON gives a discarded value, which fails the is_object()
  // test below instead of throwing.
  const ordered_json j = ordered_json::parse(record, nullptr, false);
  if (!j.is_object()) {
    engine::logWarn("PanelRegister@@@stored credentials are not readable; the form is left as it is");
    return;
  }
  // Each field is filled on its own: a key that is absent or not a string leaves that field's text
  // unchanged.
  if (auto it = j.find("mIntentPhone"); it != j.end() && it->is_string()) InputFieldPhone->setText(it->get<std::string>());
  if (auto it = j.find("mIntentPwd"); it != j.end() && it->is_string()) InputFieldPwd->setText(it->get<std::string>());
}

void PanelRegister::clickRegister() {
  data().registerType = RegisterType::REGISTER;
  freshUI();
}

void PanelRegister::clickForget() {
  data().registerType = RegisterType::CHANE_PWD;
  freshUI();
}

void PanelRegister::clickCode() {
  // Presses are ignored while the timer is above zero, which limits how often a message can be
  // requested.
  if (GlobalData::SmsTimer <= 0) getSmsCode();
}

void PanelRegister::getSmsCode() {
  if (!InputFieldPhone) return;
  const std::string phone = InputFieldPhone->text();
  // The timer starts before the request goes out, so the wait applies even if sending fails or the
  // server refuses.
  GlobalData::SmsTimer = ConstValue::OtherInfo::smsTime;
  codeTick();
  const std::string codeType =
      mode() == RegisterType::CHANE_PWD ? std::string(ConstValue::SMSCode::RESET_PASSWORD)
                                        : std::string(ConstValue::SMSCode::REGISTERATION);
  engine::logDebug("PanelRegister@@@getSmsCode {} {}", phone, codeType);
  if (NetControl* n = net(engine())) n->sendSms(phone, codeType, [](const std::string& text) { reportSmsAnswer(text); });
}

// Shows the current count, then takes one off, so the variable is already one lower than the
// label. Starting from 3, the label reads 3, 2, 1 and then the prompt; the timer is now -1, and
// the following tick schedules no more.
void PanelRegister::codeTick() {
  const double now = engine().clock().unscaledTime();
  // A tick run by the countdown itself is due at tickDue_; any other starts afresh.
  const double base = tickDue_ >= 0 ? tickDue_ : now;
  // Used up here, so that the next call from outside the countdown starts from the current time.
  tickDue_ = -1;
  // freshUI() and getSmsCode() also call this method; without the stop, two chains of ticks would
  // run and count twice as fast.
  if (tickRoutine_) stopRoutine(tickRoutine_);
  tickRoutine_.reset();
  // Tested before the subtraction below, so a value of 0 still schedules one more tick.
  if (GlobalData::SmsTimer >= 0) tickRoutine_ = startRoutine(tickAt(base + 1.0));
  freshSmsText();
  GlobalData::SmsTimer -= 1;
}

engine::Routine PanelRegister::tickAt(double dueAt) {
  // Waits frame by frame against the due time (with a little slack for the
  // rounding of summed frame times).
  while (engine().clock().unscaledTime() + 1e-6 < dueAt) co_await engine::nextFrame();
  // Forget the handle first: codeTick() stops whatever it holds, and that would be this very
  // routine.
  tickRoutine_.reset();
  // Passes on the due time, not the time of the frame: a tick due at 10.0 that runs at 10.03 makes
  // the next one due at 11.0.
  tickDue_ = dueAt;
  codeTick();
}

void PanelRegister::freshSmsText() {
  if (!TextCode) return;
  TextCode->text = GlobalData::SmsTimer <= 0 ? ConstValue::TextTip::getSmsCode : std::to_string(GlobalData::SmsTimer);
}

void PanelRegister::onGetSmsCode(const std::string& text) { reportSmsAnswer(text); }

void PanelRegister::clickSure() {
  switch (mode()) {
    case RegisterType::REGISTER: doRegister(); break;
    case RegisterType::CHANE_PWD: doChangePassword(); break;
    default: doLogin(); break;
  }
}

// Reads the fields without null checks, so callers test btnSure first. The order decides the
// message: "abc" against "abcd" reports a password that is too short, not a difference.
std::string PanelRegister::validateCodeAndPasswords() const {
  if (InputFieldCode->text().empty()) return ConstValue::TextTip::smsCodeInput;
  if (charCount(InputFieldPwd->text()) < kMinPasswordLength) return ConstValue::TextTip::pwdTooShort;
  if (charCount(InputFieldPwd1->text()) < kMinPasswordLength) return ConstValue::TextTip::pwdTooShort;
  if (InputFieldPwd->text() != InputFieldPwd1->text()) return ConstValue::TextTip::pwdDiff;
  return {};
}

void PanelRegister::doRegister() {
  if (isRegistering || !btnSure) return;
  if (std::string problem = validateCodeAndPasswords(); !problem.empty()) {
    toast(problem);
    return;
  }
  // Fetch the sender before setting the flag; otherwise a missing sender would leave the flag set
  // with no answer to clear it.
  NetControl* n = net(engine());
  if (!n) return;
  // Blocks further presses until onRegisterAnswer() has run.
  isRegistering = true;
  const std::string phone = InputFieldPhone->text();
  engine::logDebug("PanelRegister@@@doRegister {}", phone);
  engine::WeakRef<PanelRegister> self(this);
  n->register_(phone, phone, InputFieldCode->text(), InputFieldPwd->text(), InputFieldInvite->text(),
               [self](const std::string& text) {
                 if (PanelRegister* p = self.get()) p->onRegisterAnswer(text);
               });
}

void PanelRegister::onRegisterAnswer(const std::string& text) {
  // Cleared before the answer is judged, so the player can try again after a refusal.
  isRegistering = false;
  const ordered_json res = NetControl::CheckHttpRes(text, "注册失败");
  if (res.contains("err")) {
    toast(errText(res, "注册失败"));
    return;
  }
  toast(ConstValue::TextTip::registerSuccess);
  // Reads phone and password from the fields at this moment and makes its own checks; if the login
  // is refused, the panel stays in its current mode.
  doLogin();
}

void PanelRegister::doLogin() {
  if (isLogining || !btnSure) return;
  // The only local check for a login; the code and the repeated password belong to the other two
  // forms.
  if (charCount(InputFieldPwd->text()) < kMinPasswordLength) {
    toast(ConstValue::TextTip::pwdTooShort);
    return;
  }
  NetControl* n = net(engine());
  if (!n) return;
  isLogining = true;
  const std::string phone = InputFieldPhone->text();
  engine::logDebug("PanelRegister@@@doLogin {}", phone);
  engine::WeakRef<PanelRegister> self(this);
  n->userLogin(phone, InputFieldPwd->text(), [self](const std::string& text) {
    if (PanelRegister* p = self.get()) p->onLoginAnswer(text);
  });
}

void PanelRegister::onLoginAnswer(const std::string& text) {
  isLogining = false;
  // Only a refusal the answer states itself keeps the panel; the start-up
  // controller runs the full check on everything else.
  const ordered_json res = ordered_json::parse(text, nullptr, false);
  // Text that is not JSON parses to a discarded value, not an object, so it is passed on to the
  // OnLoginSuccess listeners as well.
  if (res.is_object() && res.contains("err")) {
    toast(errText(res, ConstValue::TextTip::plsRetry));
    return;
  }
  // Taken before Close(), so that sending the event does not depend on the panel afterwards.
  engine::Engine& e = engine();
  Close();
  e.subsystem<engine::EventBus>().send(ConstValue::EVENT_TYPE::OnLoginSuccess, engine::EventArgs{text});
}

void PanelRegister::doChangePassword() {
  if (isChanging || !btnSure) return;
  if (std::string problem = validateCodeAndPasswords(); !problem.empty()) {
    toast(problem);
    return;
  }
  NetControl* n = net(engine());
  if (!n) return;
  isChanging = true;
  const std::string phone = InputFieldPhone->text();
  const std::string password = InputFieldPwd->text();
  engine::logDebug("PanelRegister@@@doChangePassword {}", phone);
  engine::WeakRef<PanelRegister> self(this);
  // The phone and password are captured by value, because the answer comes later and must be
  // matched with what was sent, not with the fields.
  n->updatepassword(phone, password, "1", InputFieldCode->text(), [self, phone, password](const std::string& text) {
    if (PanelRegister* p = self.get()) p->onChangePasswordAnswer(text, phone, password);
  });
}

void PanelRegister::onChangePasswordAnswer(const std::string& text, const std::string& phone,
                                           const std::string& password) {
  isChanging = false;
  const ordered_json res = NetControl::CheckHttpRes(text, ConstValue::TextTip::plsRetry);
  if (res.contains("err")) {
    toast(errText(res, ConstValue::TextTip::plsRetry));
    return;
  }
  // The credentials the server accepted, even if the fields were edited meanwhile.
  DeviceKeys::writeAccountPwd(phone, password);
  toast(ConstValue::TextTip::changePwdSuccess);
  data().registerType = RegisterType::LOGIN;
  // Has to follow the write above: in LOGIN mode this reads the stored credentials back into the
  // fields. If the panel has been cleared, it returns at once, but the new credentials are stored
  // all the same.
  freshUI();
}
