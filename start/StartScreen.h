#pragma once
// Where the start screen lives. The start-up controller registers its screen
// object here; the passive logout and the back and logout buttons bring it
// to the front again with show(). One per engine.
#include "engine/core/EngineSubsystem.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Engine;
}

class StartScreen final : public engine::EngineSubsystem {
 public:
  explicit StartScreen(engine::Engine&) {}

  // The current engine's start screen (created on first use).
  static StartScreen& current();

  void setObject(engine::GameObject* object) { object_ = object; }
  engine::GameObject* object() const { return object_.get(); }
  // Activates the registered object; false (and a warning) when there is none.
  bool show();

 private:
  engine::WeakRef<engine::GameObject> object_;
};
