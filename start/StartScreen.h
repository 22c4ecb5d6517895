#pragma once
// Where the start screen lives. The start-up controller registers its screen
// object here; the passive logout and the back and logout buttons (layers
// below this one) bring it to the front again by sending
// EVENT_TYPE::OnBackToStart (StartScreenRequest), which this subsystem
// handles with show(). One per engine, made when the publisher layer is
// installed so that the event always has a listener.
#include "engine/core/EngineSubsystem.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Engine;
}

class StartScreen final : public engine::EngineSubsystem {
 public:
  explicit StartScreen(engine::Engine& engine);

  // The current engine's start screen (created on first use).
  static StartScreen& current();

  void setObject(engine::GameObject* object) { object_ = object; }
  engine::GameObject* object() const { return object_.get(); }
  // Activates the registered object; false (and a warning) when there is none.
  bool show();

 private:
  engine::WeakRef<engine::GameObject> object_;
};
