#pragma once
// The application's boot in the start scene: consent comes first. While the
// player has not accepted, nothing else starts (the consent panel is the only
// way on); once accepted — already, or now — the host's SDK is started, and
// only then can the app information arrive.
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

class KivoBoot : public engine::Behaviour {
 public:
  // Called once when the boot starts waiting on the consent panel.
  std::function<void()> onWaitingForConsent;

  void Start() override;
  bool sdkStarted() const { return sdkStarted_; }

 private:
  engine::Routine boot();
  bool sdkStarted_ = false;
};
