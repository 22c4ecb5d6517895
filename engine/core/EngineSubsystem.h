#pragma once
// A per-engine service that takes part in the frame (routines, tweens,
// physics, panels, ...). The engine creates each kind once, on first use, and
// calls it at its frame phases in the order of their declared FrameSlot, so a
// frame does the same work in the same order whatever the setup order was.
namespace engine {

class Behaviour;
class GameObject;

// Where a subsystem runs inside Engine::step, in this order:
//   Input           before any Start or Update (host messages, HTTP completions, touches)
//   (Start, then Update of every behaviour)
//   AfterUpdate     routines resume
//   AfterRoutines   tweens and delayed calls advance
//   Physics         trigger events
//   (LateUpdate of every behaviour)
//   AfterLateUpdate scene loads in the background advance
//   (deferred destruction, then a pending scene switch)
enum class FramePhase { Input, AfterUpdate, AfterRoutines, Physics, AfterLateUpdate };

// The order of subsystems inside a phase: lower slots first; subsystems of one
// slot run in the order they were first used. Who runs where:
//   Input            Services (ServicePump: host messages, then HTTP
//                    completions), then Touch (TouchInput: this frame's touch
//                    phase, so handlers of a host message see last frame's touch)
//   AfterUpdate      Routines (RoutineScheduler: routines on game time)
//   AfterRoutines    Tweens (TweenManager: tweens, sequences, delayed calls)
//   Physics          Physics2D (Default slot: it is alone in its phase)
//   AfterLateUpdate  Routines (routines waiting for the end of the frame)
// Every other subsystem is in the Default slot, after the named ones.
enum class FrameSlot : int { Services = 10, Touch = 20, Routines = 30, Tweens = 40, Default = 100 };

class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
  virtual void onFrame(FramePhase /*phase*/) {}
  // Read once, when the engine makes the subsystem.
  virtual FrameSlot frameSlot() const { return FrameSlot::Default; }
  virtual void onBehaviourDisabled(Behaviour& /*b*/) {}
  virtual void onBehaviourDestroyed(Behaviour& /*b*/) {}
  virtual void onObjectDestroyed(GameObject& /*go*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}
};

}  // namespace engine
