#pragma once
// Lets the game ask the renderer to let go of cached drawing resources it
// did not use in the last frame (rendered labels). The renderer answers at
// the end of its next frame, so the request never stalls the caller.
// Reach it as engine.subsystem<RenderCache>().
#include <cstdint>

#include "engine/core/EngineSubsystem.h"

namespace engine {

class Engine;

class RenderCache : public EngineSubsystem {
 public:
  explicit RenderCache(Engine&) {}

  void requestRelease() { ++requests_; }
  uint64_t requests() const { return requests_; }

 private:
  uint64_t requests_ = 0;
};

}  // namespace engine
