#pragma once
// The draws of the fight (spawn places and kinds, fan steps, damage rolls) come
// from their own stream, derived from the engine's without taking from it, so
// the grid's draws (box cells, rewards) stay the same whether enemies and
// turrets are busy or not. One per engine: CombatRandom::Of(engine).
#include "engine/core/Engine.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/Random.h"

class CombatRandom : public engine::EngineSubsystem {
 public:
  explicit CombatRandom(engine::Engine& engine) {
    engine::Random copy = engine.random();  // a copy: the engine's stream is left where it is
    random_.seed(copy.generator()() ^ 0x636f6d626174ULL);
  }
  static engine::Random& Of(engine::Engine& engine) { return engine.subsystem<CombatRandom>().random_; }

 private:
  engine::Random random_;
};
