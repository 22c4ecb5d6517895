#pragma once
// --seed: the date starts at a fixed day and moves with the game's unscaled
// time, so daily resets, spins and offline time repeat from run to run.
#include <cstdint>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/time/WallClock.h"

class SimulatedDate : public engine::Behaviour {
 public:
  std::shared_ptr<engine::ManualWallClock> wall;
  int64_t startMillis = 0;

  void Update() override;
};
