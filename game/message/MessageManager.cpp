/*
 * Keeps one banner on screen for a limited time. Both public calls go through Show, which updates
 * the text, resets the countdown and starts the hiding routine if the banner is not already up.
 */
#include "game/message/MessageManager.h"

#include "engine/routine/RoutineWait.h"
#include "game/message/UIMessageManager.h"

void MessageManager::ShowMessage(const std::string& text) { Show(text, {}); }

void MessageManager::ShowNotice(const std::string& text, const std::string& icon) { Show(text, icon); }

void MessageManager::Show(const std::string& text, const std::string& icon) {
  if (_UiMessageManager) _UiMessageManager->SetMessage(text, icon);
  _TimeDisable = kShowSeconds;
  // While the banner is up its routine is still looping and picks up the new countdown; a second
  // routine would count it down twice as fast.
  if (_IsEnableMessage) return;
  // Must be set before the routine starts, because its loop runs on this flag.
  _IsEnableMessage = true;
  if (_UiMessageManager) _UiMessageManager->Show();
  startRoutine(HideRoutine());
}

engine::Routine MessageManager::HideRoutine() {
  while (_IsEnableMessage) {
    // Real time: the banner must go even while the game's time stands still.
    co_await engine::waitForSecondsRealtime(1);
    if (_TimeDisable > 0) {
      _TimeDisable -= 1;
      continue;
    }
    _TimeDisable = 0;
    _IsEnableMessage = false;
    if (_UiMessageManager) _UiMessageManager->Hide();
  }
}

void MessageManager::OnSingletonDestroy() { _IsEnableMessage = false; }
