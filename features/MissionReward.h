#pragma once
// One reward line of a mission row: the reward's icon and amount.
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Text;
}

class MissionReward : public engine::Behaviour {
 public:
  engine::Image* _RewardIcon = nullptr;
  engine::Text* _RewardValue = nullptr;

  void Bind();
  void SetIcon(const std::string& sprite);
  void SetValue(const std::string& text);
  void Enable();
  void Disable();
};
