#pragma once
// One game world: the clock, the random source, every game object, the scenes,
// the per-engine subsystems (routines, tweens, physics, panels, ...) and the
// platform services (storage, HTTP, host, ...). A test builds its own Engine,
// so nothing leaks between tests. Engine::step runs one frame; see
// EngineSubsystem.h (FramePhase, FrameSlot) and Behaviour.h for the order of
// work inside a frame.
//
// Engine::current() is the engine that runs the code: an Engine::Scope makes
// an engine current for its length. The engine makes itself current while it
// steps a frame, wakes, enables, disables or destroys behaviours, pauses and
// tears down, so singletons, clocks and random draws reached through the
// design's class-wide accessors resolve to that engine even with a second one
// alive. A test fixture holds a Scope for the engine it builds. With no scope
// open, current() is the newest live engine (a program with one engine).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"

namespace engine {

class Engine {
 public:
  // With no wall clock given the engine uses the system's UTC clock.
  explicit Engine(std::shared_ptr<WallClock> wall = nullptr, uint64_t seed = 0x7475727265744dULL);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();

  // Makes `engine` current until the scope ends; scopes nest (the previous
  // current engine comes back). A scope must not outlive its engine.
  class Scope {
   public:
    explicit Scope(Engine& engine);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Engine* previous_;
  };

  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  SceneManager& scenes() { return scenes_; }
  WallClock& wallClock() { return *wall_; }

  // Runs one frame with the real seconds that passed since the last one.
  void step(double realDt);
  bool inFrame() const { return inFrame_; }

  // --- objects -------------------------------------------------------------
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  // Deferred to the end of the current frame (at once when called outside a frame).
  void destroy(GameObject* go);
  void destroy(Component* c);
  void dontDestroyOnLoad(GameObject& go);

  // Active objects only unless includeInactive; creation order.
  GameObject* findObject(std::string_view name, bool includeInactive = false) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (auto& go : objects_)
      if (go && !go->pendingDestroy_ && (includeInactive || go->activeInHierarchy()))
        if (auto* t = go->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& go : objects_)
      if (go && !go->pendingDestroy_ && (includeInactive || go->activeInHierarchy()))
        for (T* t : go->getComponents<T>()) out.push_back(t);
    return out;
  }
  std::vector<GameObject*> rootObjects() const;
  size_t objectCount() const;

  // --- subsystems and services --------------------------------------------
  template <class T>
  T& subsystem() {
    auto it = subsystems_.find(typeid(T));
    if (it != subsystems_.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    subsystemOrder_.push_back(owned.get());
    subsystems_.emplace(typeid(T), std::move(owned));
    orderDirty_ = true;  // sorted into its slot before the next phase
    return ref;
  }
  template <class T>
  T* findSubsystem() const {
    auto it = subsystems_.find(typeid(T));
    return it == subsystems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Platform services are looked up by their interface type; absent ones are null.
  template <class I>
  I* service() const {
    auto it = services_.find(typeid(I));
    return it == services_.end() ? nullptr : static_cast<I*>(it->second.get());
  }
  template <class I>
  void setService(std::shared_ptr<I> s) {
    services_[typeid(I)] = std::shared_ptr<void>(s, s.get());
  }

  // --- application events -------------------------------------------------
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return appPaused_; }
  // Asks the main loop to stop after this frame; services flush on quit.
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // Singleton registry used by SingletonBehaviour.
  Behaviour* registeredSingleton(std::type_index t) const;
  void registerSingleton(std::type_index t, Behaviour* b);
  void unregisterSingleton(std::type_index t, Behaviour* b);

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class SceneManager;

  void registerBehaviour(Behaviour* b);
  void callAwakeAndEnable(Behaviour& b);
  void callDisable(Behaviour& b);
  void flushDestroyQueue();
  void destroyNow(GameObject* go);
  void destroyComponentNow(Component* c);
  void collectForDestroy(GameObject* go, std::vector<GameObject*>& out);
  void destroySceneObjects();  // every object not kept across loads
  void compactLists();
  // Puts subsystemOrder_ in FrameSlot order (stable: first use within a slot).
  void sortSubsystems();

  std::shared_ptr<WallClock> wall_;
  Clock clock_;
  Random random_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;  // creation order; null slots compacted after each frame
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::unordered_map<std::type_index, std::unique_ptr<EngineSubsystem>> subsystems_;
  std::vector<EngineSubsystem*> subsystemOrder_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::unordered_map<std::type_index, WeakRef<Behaviour>> singletons_;
  bool inFrame_ = false;
  bool appPaused_ = false;
  bool quitRequested_ = false;
  bool tearingDown_ = false;
  bool needsCompact_ = false;
  bool orderDirty_ = false;
};

}  // namespace engine
