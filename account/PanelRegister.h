#pragma once
// The one screen on which a player registers, logs in or resets a forgotten
// password: three modes of one panel, chosen by the data object's
// registerType. The mode decides the title picture, which rows show, which
// fields are cleared or pre-filled, and what the confirm button does.
//
// A successful login closes the panel and announces EVENT_TYPE::OnLoginSuccess
// with the server's answer; a successful registration logs in at once with
// the same phone and password; a successful password change stores the new
// credentials and switches to LOGIN with the fields filled in.
//
// The SMS-code countdown lives in GlobalData::SmsTimer (so it survives the
// panel); its once-a-second ticks live in the panel and stop when it closes.
#include <memory>
#include <string>

#include "account/PanelRegisterData.h"
#include "account/RegisterType.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Panel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

class PanelRegister : public engine::Panel {
 public:
  static constexpr const char* Name = "PanelRegister";
  // Passwords shorter than this many characters are refused.
  static constexpr size_t kMinPasswordLength = 4;

  void OnInit(const engine::PanelDataPtr& data) override;
  void OnOpen(const engine::PanelDataPtr& data) override;
  void ClearUIComponents() override;

  void freshUI();
  // The title picture of a mode: one of the layout's three picture elements.
  engine::GameObject* getTitleSprite(RegisterType type) const;
  void clickRegister();
  void clickForget();
  void clickCode();
  void clickSure();

  void getSmsCode();
  void codeTick();
  void freshSmsText();
  void onGetSmsCode(const std::string& text);

  void doRegister();
  void doLogin();
  void doChangePassword();

  RegisterType mode() { return data().registerType; }
  bool registering() const { return isRegistering; }
  bool logining() const { return isLogining; }
  bool changing() const { return isChanging; }

 private:
  PanelRegisterData& data();
  // The first failing check of the register and change-password forms, as
  // the message to show; empty when the form may be sent.
  std::string validateCodeAndPasswords() const;
  void onRegisterAnswer(const std::string& text);
  void onLoginAnswer(const std::string& text);
  void onChangePasswordAnswer(const std::string& text, const std::string& phone, const std::string& password);
  void fillFromStoredCredentials();
  engine::Routine tickAt(double dueAt);

  bool isRegistering = false;
  bool isLogining = false;
  bool isChanging = false;
  engine::GameObject* spLogin = nullptr;
  engine::GameObject* spRegister = nullptr;
  engine::GameObject* spChangePwd = nullptr;
  engine::Image* ImageTitle = nullptr;
  engine::Button* btnClose = nullptr;
  engine::GameObject* elementUserName = nullptr;
  engine::InputField* InputFieldUserName = nullptr;
  engine::GameObject* elementPhone = nullptr;
  engine::InputField* InputFieldPhone = nullptr;
  engine::GameObject* elementCode = nullptr;
  engine::InputField* InputFieldCode = nullptr;
  engine::Button* btnCode = nullptr;
  engine::Text* TextCode = nullptr;
  engine::GameObject* elementPwd = nullptr;
  engine::InputField* InputFieldPwd = nullptr;
  engine::GameObject* elementForget = nullptr;
  engine::Button* ImageForget = nullptr;
  engine::GameObject* elementPwd1 = nullptr;
  engine::InputField* InputFieldPwd1 = nullptr;
  engine::GameObject* elementInvite = nullptr;
  engine::InputField* InputFieldInvite = nullptr;
  engine::GameObject* elementRegister = nullptr;
  engine::Button* btnRegister = nullptr;
  engine::Button* btnSure = nullptr;
  std::shared_ptr<PanelRegisterData> mPrivateData;

  engine::RoutineHandle tickRoutine_;  // the pending countdown tick
  // Real time the running tick was due at; the next one is due a second
  // later, so frame lengths never add up to a drift.
  double tickDue_ = -1;
};
