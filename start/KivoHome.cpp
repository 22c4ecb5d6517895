/*
 * Runs the start screen from the loading overlay to the game scene. The app information event
 * hides the overlay and sends the version check, which leads to the update panel or to a login
 * with the stored credentials. A login made here or announced on the event bus updates GlobalData,
 * then passes the real-name check before the game scene loads. Event, button and network callbacks
 * hold a weak reference, because they may fire after this object is gone.
 */
#include "start/KivoHome.h"

#include <string>

#include "account/PanelPersonInfoTip.h"
#include "account/PanelPersonInfoTipData.h"
#include "account/PanelRealName.h"
#include "account/PanelRegister.h"
#include "account/PanelRegisterData.h"
#include "bridge/AndroidBridge.h"
#include "bridge/CommonUtil.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/log/Logger.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/Text.h"
#include "net/NetControl.h"
#include "start/PanelAppUpdate.h"
#include "start/StartScreen.h"
#include "start/session/DeviceKeys.h"
#include "start/session/EVENT_TYPE.h"
#include "start/session/GlobalData.h"
#include "start/session/OtherInfo.h"
#include "start/session/TextTip.h"

using engine::JsonObject;

namespace {

// Below the loading scene, the loading view and the panels; above the game scene.
constexpr int kStartScreenSortingOrder = 10;
constexpr float kStickAngle = 20;
constexpr double kSwingHalfPeriod = 2;
constexpr double kTypeStep = 1;
const std::string kLoadingText = "加载中";

std::string errorText(const engine::JsonObject& res) { return engine::Json::getStringOr(res, "err", "未知错误"); }

}  // namespace

// Builds the layout and finds its parts by child name. A name missing from the layout leaves a
// null pointer, which is why later uses of these members test them first.
KivoHome& KivoHome::create(engine::Engine& engine) {
  engine::GameObject& root = engine.subsystem<engine::LayoutLoader>().build("KivoHome");
  root.addComponent<engine::Canvas>().sortingOrder = kStartScreenSortingOrder;
  auto& home = root.addComponent<KivoHome>();
  auto button = [&](const char* name) {
    engine::GameObject* go = root.findChild(name);
    return go ? go->getComponent<engine::Button>() : nullptr;
  };
  auto text = [&](const char* name) {
    engine::GameObject* go = root.findChild(name);
    return go ? go->getComponent<engine::Text>() : nullptr;
  };
  home.btnLogin = button("btnLogin");
  home.btnRegister = button("btnRegister");
  home.btnTour = button("btnTour");
  home.textVersion = text("textVersion");
  home.objLoading = root.findChild("objLoading");
  home.textLoading = text("objLoading/textLoading");
  if (engine::GameObject* stick = root.findChild("objLoading/stickPivot/transStick")) home.transStick = &stick->transform();
  return home;
}

void KivoHome::Start() {
  engine::Engine& e = engine();
  e.subsystem<engine::PanelManager>().init();

  auto& bus = e.subsystem<engine::EventBus>();
  engine::WeakRef<KivoHome> self(this);
  // The tokens are kept so that OnSingletonDestroy can take these handlers off the bus.
  realNameToken_ = bus.add(ConstValue::EVENT_TYPE::OnRealNameSet, [self](int id, const engine::EventArgs& args) {
    if (self) self->onCheckRealName(id, args);
  });
  loginToken_ = bus.add(ConstValue::EVENT_TYPE::OnLoginSuccess, [self](int id, const engine::EventArgs& args) {
    if (self) self->onLoginSuccess(id, args);
  });
  appInfoToken_ = bus.add(ConstValue::EVENT_TYPE::OnGetAppinfo, [self](int id, const engine::EventArgs& args) {
    if (self) self->onGetAppInfo(id, args);
  });

  if (btnLogin) btnLogin->addListener([self] { if (self) self->onClickLogin(); });
  if (btnRegister) btnRegister->addListener([self] { if (self) self->onClickRegister(); });
  if (btnTour) btnTour->addListener([self] { if (self) self->onClickTour(); });

  if (GlobalData::backToLogin) CommonUtil::showToast(ConstValue::TextTip::logoutPassive, true);
  if (btnTour) btnTour->gameObject().setActive(false);

  // The overlay runs while the start-up waits for the host.
  showLoading();
}

void KivoHome::OnEnable() {
  // The first activation is Start's.
  if (started()) onShownAgain();
}

void KivoHome::onShownAgain() {
  // An automatic login hid the buttons; without them the returned screen is a dead end.
  if (btnLogin) btnLogin->gameObject().setActive(true);
  if (btnRegister) btnRegister->gameObject().setActive(true);
  if (GlobalData::backToLogin) {
    CommonUtil::showToast(ConstValue::TextTip::logoutPassive, true);
    // Announced once; a later return through the back button is not a new logout.
    GlobalData::backToLogin = false;
  }
}

void KivoHome::OnSingletonAwake() {
  // The passive logout and the back buttons bring this object back.
  engine().subsystem<StartScreen>().setObject(&gameObject());
}

void KivoHome::OnSingletonDestroy() {
  if (auto* bus = engine().findSubsystem<engine::EventBus>()) {
    bus->remove(realNameToken_);
    bus->remove(loginToken_);
    bus->remove(appInfoToken_);
  }
}

// The text is not parsed here. The steps that follow read GlobalData::SysInfo, so it must be
// filled before this event is sent.
void KivoHome::onGetAppInfo(int /*eventId*/, const engine::EventArgs& args) {
  std::string text;
  if (!args.empty())
    if (auto* s = std::any_cast<std::string>(&args[0])) text = *s;
  // The message may carry the host's password; only its size goes to the log.
  engine::logDebug("onGetAppInfo@@@{} bytes", text.size());
  hideLaoding();
}

// Does more than hide the overlay: it also fills in the version label and sends the version check,
// so each call repeats that request.
void KivoHome::hideLaoding() {
  if (objLoading) objLoading->setActive(false);
  setInfo();
  checkGameVersion();
}

void KivoHome::setInfo() {
  if (textVersion) textVersion->text = "版本号：" + GlobalData::SysInfo.Deviceversionname();
}

void KivoHome::checkGameVersion() {
  engine::WeakRef<KivoHome> self(this);
  NetControl* net = NetControl::InstanceIn(engine());
  if (!net) {
    engine::logError("checkGameVersion@@@no request sender");
    return;
  }
  net->checkGameVersion([self](const std::string& answer) {
    if (self) self->onCheckVersion(answer);
  });
}

void KivoHome::onCheckVersion(const std::string& answer) {
  engine::logDebug("onCheckVersion@@@{}", answer);
  JsonObject res = NetControl::CheckHttpRes(answer, "未知错误");
  if (res.contains("err")) {
    engine::logWarn("onCheckVersion@@@failed@@@{}", answer);
    CommonUtil::showToast(errorText(res), false);
    return;
  }
  auto bag = res.find("bag");
  // Both fields are required. Without them neither the update panel nor the automatic login
  // follows, and the player is left with the buttons.
  if (bag == res.end() || !bag->is_object() || !bag->contains("bagUrl") || !bag->contains("version")) return;
  const int latest = engine::Json::getInt(*bag, "version");
  const int installed = GlobalData::SysInfo.Deviceversion();
  // With 30 as the latest version, an installed 30 or 31 goes on to the automatic login, while 29
  // opens the update panel.
  if (installed >= latest) {
    autoLoginIn();
    return;
  }
  // Stored before the panel opens, so the address is already in place if the panel reads it.
  GlobalData::DownloadUrl = engine::Json::getString(*bag, "bagUrl");
  engine().subsystem<engine::PanelManager>().open<PanelAppUpdate>();
}

void KivoHome::autoLoginIn() {
  const std::string& phone = GlobalData::UserInfo.mIntentPhone;
  const std::string& pwd = GlobalData::UserInfo.mIntentPwd;
  // Both values are needed; otherwise no request is sent and the login buttons stay as they are.
  if (phone.empty() || pwd.empty()) return;
  userLogin(phone, pwd);
}

// Hides both buttons so that they cannot start a second login during the request. A refused login
// shows them again; after a successful one they stay hidden until onShownAgain() restores them.
void KivoHome::userLogin(const std::string& useNameStr, const std::string& pwdStr) {
  if (btnLogin) btnLogin->gameObject().setActive(false);
  if (btnRegister) btnRegister->gameObject().setActive(false);
  NetControl* net = NetControl::InstanceIn(engine());
  if (!net) {
    engine::logError("userLogin@@@no request sender");
    return;
  }
  engine::WeakRef<KivoHome> self(this);
  net->userLogin(useNameStr, pwdStr, [self](const std::string& answer) {
    if (!self) return;
    JsonObject res = NetControl::CheckHttpRes(answer, "未知错误");
    if (res.contains("err")) {
      if (self->btnLogin) self->btnLogin->gameObject().setActive(true);
      if (self->btnRegister) self->btnRegister->gameObject().setActive(true);
      CommonUtil::showToast(errorText(res), false);
      return;
    }
    // Called directly rather than through the bus, with the raw answer wrapped as an event
    // argument, so both login routes share one handler.
    self->onLoginSuccess(static_cast<int>(ConstValue::EVENT_TYPE::OnLoginSuccess), {answer});
  });
}

void KivoHome::onLoginSuccess(int /*eventId*/, const engine::EventArgs& args) {
  std::string answer;
  if (!args.empty())
    if (auto* s = std::any_cast<std::string>(&args[0])) answer = *s;
  JsonObject res = NetControl::CheckHttpRes(answer, "未知错误");
  if (res.contains("err")) {
    CommonUtil::showToast(errorText(res), false);
    return;
  }
  auto user = res.find("user");
  if (user != res.end() && user->is_object()) {
    auto& u = GlobalData::UserInfo;
    // Each field is copied only when present with the expected type, so a partial answer leaves
    // the earlier values in GlobalData.
    if (auto it = user->find("userId"); it != user->end() && it->is_string()) u.onlyId = it->get<std::string>();
    if (auto it = user->find("idcardName"); it != user->end() && it->is_string()) u.realName = it->get<std::string>();
    if (auto it = user->find("idcardNumber"); it != user->end() && it->is_string()) u.idCard = it->get<std::string>();
    if (auto it = user->find("isIdcardRecorded"); it != user->end() && it->is_boolean())
      u.realNameFlag = it->get<bool>();
  }
  checkRealName();
}

void KivoHome::checkRealName() {
  // Two cases go straight in: the check is switched off, or the account is already verified.
  // Otherwise the panel opens and the OnRealNameSet event continues through onCheckRealName().
  if (!ConstValue::OtherInfo::mIsOpneRealName || GlobalData::UserInfo.realNameFlag) {
    enterGame();
    return;
  }
  engine().subsystem<engine::PanelManager>().open<PanelRealName>();
}

// The event's arrival alone counts as success, since its argument is ignored; send it only once
// the name has been accepted.
void KivoHome::onCheckRealName(int /*eventId*/, const engine::EventArgs& /*args*/) { enterGame(); }

void KivoHome::enterGame() { engine().scenes().loadScene(kEnterGameScene); }

void KivoHome::onClickLogin() {
  auto data = std::make_shared<PanelRegisterData>();
  // The same panel serves both buttons: this value asks for login, while onClickRegister() passes
  // no data.
  data->registerType = RegisterType::LOGIN;
  engine().subsystem<engine::PanelManager>().open<PanelRegister>(data, true);
}

void KivoHome::onClickRegister() { engine().subsystem<engine::PanelManager>().open<PanelRegister>(); }

// Goes to the game scene without a login or real-name check. Start() hides the button that leads
// here.
void KivoHome::onClickTour() { engine().scenes().loadScene(kEnterGameScene); }

// Returns at once in either case. False means that the panel has been requested, and
// KivoBoot::boot waits for the answer before calling again.
bool KivoHome::checkAgree() {
  if (DeviceKeys::readAgreePerson() == 1) return true;
  // Created once and reused, so reopening the panel passes the same data and callback.
  if (!agreeData_) {
    agreeData_ = std::make_shared<PanelPersonInfoTipData>();
    agreeData_->cb = [](bool /*yes*/) {
      engine::logInfo("用户点击了同意按钮");
      DeviceKeys::writeAgreePerson(1);
    };
  }
  engine().subsystem<engine::PanelManager>().open<PanelPersonInfoTip>(agreeData_);
  return false;
}

void KivoHome::onEnterGame(const std::string& answer) {
  engine::logDebug("onEnterGame@@@{}", answer);
  JsonObject res = NetControl::CheckHttpRes(answer, "未知错误");
  if (res.contains("err")) {
    CommonUtil::showToast(errorText(res), false);
    return;
  }
  // Parsed again from the raw answer because the bridge is given the whole object, not the result
  // of CheckHttpRes. The scene loads even when there is no bridge.
  JsonObject data = engine::Json::parseObject(answer);
  if (AndroidBridge* bridge = AndroidBridge::InstanceIn(engine())) bridge->openGameUrl(data);
  engine().scenes().loadScene(kEnterGameScene);
}

void KivoHome::showLoading() {
  // Stops the animations of an earlier call first; otherwise two endless loops would drive the
  // same stick and label.
  tweenStick1.kill();
  seText.kill();
  if (objLoading) objLoading->setActive(true);
  auto& tweens = engine().subsystem<engine::TweenManager>();
  if (transStick) {
    // Sets the starting angle for the swing: from 20 to -20 in one kSwingHalfPeriod, then back by
    // the Yoyo loop, so a full cycle takes two of them.
    transStick->setRotationZ(kStickAngle);
    tweenStick1 = tweens.localRotate(*transStick, -kStickAngle, kSwingHalfPeriod)
                      .setEase(engine::Ease::Linear)
                      .setLoops(-1, engine::LoopType::Yoyo);
  }
  if (textLoading) {
    engine::Text* label = textLoading;
    seText = tweens.sequence();
    // Runs at the start of each loop and removes the dots left by the previous one.
    seText.appendCallback([label] { label->text = kLoadingText; });
    std::string dots;
    // Builds three steps that end in one, two and three dots, so a loop lasts three times
    // kTypeStep.
    for (int i = 0; i < 3; ++i) {
      dots += '.';
      seText.append(tweens.typeText(*label, kLoadingText + dots, kTypeStep).setEase(engine::Ease::Linear));
    }
    seText.setLoops(-1, engine::LoopType::Restart);
    // The callback above holds a plain pointer to the label, so the sequence is tied to the label
    // and must not outlive it.
    seText.setLink(*label);
  }
}
