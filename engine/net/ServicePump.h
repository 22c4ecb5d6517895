#pragma once
// Ties the platform services into the frame. In the Input phase it polls the
// engine's IHttpTransport (finished requests run their callbacks) and then its
// IHostRuntime (host messages reach the listener), so both arrive on the main
// thread before any Update, and then lets INotifications deliver what is due.
// On pause and on quit it flushes the IKeyValueStore
// (the durable store checkpoints its journal then).
//
// Whoever wires the services (app, test fixture) calls ServicePump::attach
// once; services set or replaced later are picked up on the next frame.
#include "engine/core/EngineSubsystem.h"

namespace engine {

class Engine;

class ServicePump final : public EngineSubsystem {
 public:
  explicit ServicePump(Engine& engine) : engine_(engine) {}
  static ServicePump& attach(Engine& engine);

  void onFrame(FramePhase phase) override;
  FrameSlot frameSlot() const override { return FrameSlot::Services; }
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

 private:
  void flushStore();
  Engine& engine_;
};

}  // namespace engine
