#pragma once
// The start scene's controller: waits for the host's app information, checks
// the installed version, logs in with the credentials the host handed over or
// lets the player log in or register, sends unverified users through the
// real-name panel and then enters the game. It also owns the start screen's
// loading overlay and the consent check. One instance for the process, kept
// across scene loads so a logout can show the start screen again.
#include <memory>
#include <string>

#include "engine/core/SingletonBehaviour.h"
#include "engine/events/EventBus.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class PanelPersonInfoTipData;

class KivoHome : public engine::SingletonBehaviour<KivoHome> {
 public:
  engine::Button* btnLogin = nullptr;
  engine::Button* btnRegister = nullptr;
  engine::Button* btnTour = nullptr;
  engine::Text* textVersion = nullptr;
  engine::GameObject* objLoading = nullptr;
  engine::Transform* transStick = nullptr;
  engine::Text* textLoading = nullptr;
  engine::Tween tweenStick1;
  engine::Sequence seText;

  void Start() override;
  // The start screen shown again (a logout, or the back button) after it was
  // hidden in the game: the player can log in again, and a session the server
  // ended is announced.
  void OnEnable() override;
  void onShownAgain();

  void onGetAppInfo(int eventId, const engine::EventArgs& args);
  void hideLaoding();
  void setInfo();
  void checkGameVersion();
  void onCheckVersion(const std::string& answer);
  void autoLoginIn();
  void userLogin(const std::string& useNameStr, const std::string& pwdStr);
  void onLoginSuccess(int eventId, const engine::EventArgs& args);
  void checkRealName();
  void onCheckRealName(int eventId, const engine::EventArgs& args);
  void enterGame();
  void onClickLogin();
  void onClickRegister();
  void onClickTour();
  bool checkAgree();
  void onEnterGame(const std::string& answer);
  void showLoading();

  // The start screen (layout "KivoHome") on its own canvas with the
  // controller attached and its fields bound.
  static KivoHome& create(engine::Engine& engine);

  // Build position of the scene the game is entered through.
  static constexpr int kEnterGameScene = 1;

 protected:
  bool persistent() const override { return true; }
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  engine::EventBus::Token realNameToken_ = 0;
  engine::EventBus::Token loginToken_ = 0;
  engine::EventBus::Token appInfoToken_ = 0;
  std::shared_ptr<PanelPersonInfoTipData> agreeData_;
};
