#pragma once
// The line above the turrets: an enemy that touches it is destroyed there
// (counted, without coins), the camera shakes and the round is lost.
#include "engine/scene/Behaviour.h"

class DeathLine : public engine::Behaviour {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
