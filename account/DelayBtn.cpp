/*
 * Disables its button on a press and starts a real-time wait that enables it again. The due time
 * is kept beside the routine, so OnEnable() can finish or resume a wait that was cut short.
 */
#include "account/DelayBtn.h"

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/routine/RoutineWait.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutProperties.h"

void DelayBtn::Awake() {
  if (auto* props = getComponent<engine::LayoutProperties>())
    delayTime = static_cast<float>(props->number("delayTime", delayTime));
}

void DelayBtn::OnEnable() {
  if (!curBtn) curBtn = getComponent<engine::Button>();
  // One registration for the object's life, however often it is enabled.
  if (curBtn && !listening_) {
    curBtn->addListener([this] { onClick(); });
    listening_ = true;
  }
  // With a press at 10 s and a delay of 3 s the due time is 13: coming back at 12 waits 1 s more,
  // coming back at 15 enables at once.
  if (reenableAt_ >= 0) {
    const double left = reenableAt_ - engine().clock().unscaledTime();
    if (left <= 0)
      reenable();
    else
      tween = startRoutine(reenableLater(left));
  }
}

void DelayBtn::onClick() {
  engine::logDebug("DelayBtn@@@click {}", gameObject().name());
  if (curBtn) curBtn->interactable = false;
  // An older wait left running would enable the button before the new delay is over.
  if (tween) stopRoutine(tween);
  reenableAt_ = engine().clock().unscaledTime() + delayTime;
  tween = startRoutine(reenableLater(delayTime));
}

engine::Routine DelayBtn::reenableLater(double seconds) {
  co_await engine::waitForSecondsRealtime(seconds);
  tween.reset();
  reenable();
}

void DelayBtn::reenable() {
  reenableAt_ = -1;
  if (curBtn) curBtn->interactable = true;
  engine::logDebug("DelayBtn@@@enable {}", gameObject().name());
}
