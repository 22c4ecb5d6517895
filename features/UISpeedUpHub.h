#pragma once
// The speed-up countdown on the game screen: the time while the boost runs,
// the idle icon otherwise.
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}

class UISpeedUpHub : public engine::Behaviour {
 public:
  engine::GameObject* _TransformTimeProcess = nullptr;
  engine::GameObject* _TransformSpeedUpIcon = nullptr;
  engine::Text* _TextProcessTimeOnHud = nullptr;

  void Start() override;
  void OnDestroy() override;
  void SetState(bool running);

 private:
  int stateToken_ = 0, timeToken_ = 0;
};
