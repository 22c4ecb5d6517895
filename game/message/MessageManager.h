#pragma once
// The message banner of the game scene: refusals (not enough currency, no
// free cell, no video) and notices. A message shows for at least one second;
// one shown while the banner is up replaces the text and restarts the second.
// The hiding routine looks once a second: a second left is used up first, the
// banner hides on the look after that.
#include <string>

#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"

class UIMessageManager;

class MessageManager : public engine::SingletonBehaviour<MessageManager> {
 public:
  static constexpr float kShowSeconds = 1;

  UIMessageManager* _UiMessageManager = nullptr;
  float _TimeDisable = 0;
  bool _IsEnableMessage = false;

  void ShowMessage(const std::string& text);
  // A notice with an icon (sprite id), on the same banner and timing.
  void ShowNotice(const std::string& text, const std::string& icon);

 protected:
  void OnSingletonDestroy() override;

 private:
  engine::Routine HideRoutine();
  void Show(const std::string& text, const std::string& icon);
};
