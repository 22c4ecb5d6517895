#pragma once
// The game scene's update prompt: when the scene starts and every 30 minutes
// while it runs, the version check is sent again; when the server names a
// newer version than the installed one, a prompt offers its download link
// (opened in the browser). "Later" keeps that version as dismissed: no prompt
// again for it or older. A failed check shows nothing.
#include <string>

#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"
#include "game/core/IDialog.h"

namespace engine {
class GameObject;
}

class UIUpdateManager : public engine::SingletonBehaviour<UIUpdateManager>, public IDialog {
 public:
  static constexpr double kCheckSeconds = 30 * 60;

  engine::GameObject* transform_hub = nullptr;

  void Bind();
  void CheckVersion();
  // The version check's answer.
  void OnCheckVersion(const std::string& answer);
  void EnableHud() override;
  void DisableHud() override;
  bool IsShown() const;
  void InteractUpdate();
  void InteractLater();
  const std::string& DownloadUrl() const { return url_; }
  int Checks() const { return checks_; }

  void Start() override;

 private:
  engine::Routine CheckCycle();
  // The version last dismissed; 0 while none was.
  int DismissedVersion() const;
  std::string url_;
  int offered_ = 0;
  int checks_ = 0;
};
