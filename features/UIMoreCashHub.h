#pragma once
// The more-cash countdown on the game screen, shown while the boost runs.
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}

class UIMoreCashHub : public engine::Behaviour {
 public:
  engine::GameObject* _TransformTimeProcess = nullptr;
  engine::Text* _TextProcessTimeOnHud = nullptr;

  void Start() override;
  void OnDestroy() override;

 private:
  int stateToken_ = 0, timeToken_ = 0;
};
