#pragma once
// The settings dialog of the game screen: sound, music, notifications,
// battery saver, language, number notation, the publisher account and the version. Every
// change is saved at once and takes effect at once; the saved sound and music
// switches reach the audio when the scene starts, and the music rests while
// the application is in the background.
#include <array>
#include <functional>
#include <string>

#include "engine/core/SingletonBehaviour.h"
#include "game/core/IDialog.h"
#include "game/number/NumberNotation.h"

namespace engine {
class Button;
class GameObject;
class LocalizedText;
class Text;
}

class UISettingsManager : public engine::SingletonBehaviour<UISettingsManager>, public IDialog {
 public:
  static constexpr int kFrameRate = 60;
  static constexpr int kBatteryFrameRate = 30;
  static constexpr const char* kAccountPanel = "PanelAccount";
  static constexpr const char* kNotationKey = "NumberNotation";

  engine::GameObject* transform_hub = nullptr;
  engine::Button* btnSound = nullptr;
  engine::Button* btnMusic = nullptr;
  engine::Button* btnNotification = nullptr;
  engine::Button* btnBattery = nullptr;
  engine::Button* btnLanguageZh = nullptr;
  engine::Button* btnLanguageEn = nullptr;
  // Letters, scientific, engineering, in the order of NumberNotation.
  std::array<engine::Button*, 3> btnNotation{};
  engine::Button* btnAccount = nullptr;
  engine::Button* btnStatistics = nullptr;
  // Opens the statistics screen (set by the scene).
  std::function<void()> onStatistics;
  engine::Text* textVersion = nullptr;

  // Finds the elements under this object and wires the buttons.
  void Bind();
  void EnableHud() override;
  void DisableHud() override;
  bool IsShown() const;

  void SetSound(bool on);
  void SetMusic(bool on);
  // Off also withdraws the retention reminders already scheduled.
  void SetNotification(bool on);
  void SetBattery(bool on);
  // Switches every text of the game to `code` and keeps the choice; false for an unknown language.
  bool SetLanguage(const std::string& code);
  // Every amount shown is written anew in `notation`, and the choice is kept.
  void SetNotation(NumberNotation notation);
  // The kept choice (letters when none or an unknown one is stored).
  static NumberNotation SavedNotation();
  // Closes the settings and opens the publisher's account panel.
  void InteractAccount();
  void RefreshLanguage();

  void Start() override;
  void OnApplicationPause(bool paused) override;

 protected:
  void OnSingletonDestroy() override;

 private:
  void RefreshToggles();
  void RefreshNumbers();
  int localeListener_ = -1;
};
