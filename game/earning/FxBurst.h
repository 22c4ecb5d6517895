#pragma once
// A short flash that grows and fades each time its pooled object comes out;
// the object's PoolComponent sends it back.
#include "engine/scene/Behaviour.h"

class FxBurst : public engine::Behaviour {
 public:
  static constexpr double kSeconds = 0.3;
  void OnEnable() override;
};
