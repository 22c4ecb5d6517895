#pragma once
// The coin multiplier's badge on the game screen ("×5 01:30"): shown while
// the multiplier runs, its time counted from the wall clock like the
// multiplier itself.
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}

class UIMultiRewardCoinsHub : public engine::Behaviour {
 public:
  engine::GameObject* _TransformHub = nullptr;
  engine::Text* _TextHub = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Show(bool on);

  int token_ = 0;
  bool running_ = false;
  int shownSeconds_ = -1;
};
