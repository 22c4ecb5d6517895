#pragma once
// A per-engine service that takes part in the frame (routines, tweens,
// physics, panels, ...). The engine creates each kind once, on first use, and
// calls it at its frame phases in the order the kinds were first used.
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

class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
  virtual void onFrame(FramePhase /*phase*/) {}
  virtual void onBehaviourDisabled(Behaviour& /*b*/) {}
  virtual void onBehaviourDestroyed(Behaviour& /*b*/) {}
  virtual void onObjectDestroyed(GameObject& /*go*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}
};

}  // namespace engine
