#pragma once
// A component with a lifecycle, called by the engine in a fixed order:
//   Awake      once, when the object is first active in the hierarchy (at creation if it is)
//   OnEnable   after Awake, and each time the behaviour becomes active and enabled again
//   Start      once, before the first Update; a behaviour created during a frame starts on the next
//   Update     every frame, for every active behaviour, in creation order
//   (routines, tweens and physics trigger events run after all Updates)
//   LateUpdate every frame after all of the above
//   OnDisable  when it becomes inactive or disabled, and before OnDestroy
//   OnDestroy  at the end of the frame in which it (or its object) was destroyed
//   OnApplicationPause(true/false) when the application goes to the background and back
//   OnTriggerEnter2D when a collider of this object starts to overlap another and one is a trigger
// Routines started with startRoutine belong to the behaviour: they are stopped
// when it is disabled (or its object deactivated) and when it is destroyed.
#include <cstddef>
#include <cstdint>

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutinePhase.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D;
class Routine;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

  // Runs the routine at once up to its first wait. Returns an empty handle
  // (and runs nothing) when the behaviour is not active and enabled.
  RoutineHandle startRoutine(Routine routine, RoutinePhase phase = RoutinePhase::Update);
  void stopRoutine(RoutineHandle h);
  void stopAllRoutines();

 private:
  friend class Engine;
  friend class GameObject;
  friend class RoutineScheduler;
  uint32_t routineCount_ = 0;   // routines this behaviour owns
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  size_t slot_ = 0;             // index in the engine's behaviour list
};

}  // namespace engine
