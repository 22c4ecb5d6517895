/*
 * Runs the object world frame by frame and decides when objects and components die. step goes
 * through input, Start, Update, the middle subsystem phases and LateUpdate, and only then carries
 * out queued destruction and scene changes. destroy marks its target at once; inside a frame the
 * target stays in memory until the queue is flushed, outside one the flush follows directly.
 * Destroyed entries leave null slots in the lists, which compactLists closes at the end of a
 * frame, so positions do not shift under running loops.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/log/Logger.h"

namespace engine {

namespace {
// Live engines in creation order; the newest is the current one. A list, not a
// saved predecessor, so engines may die in any order without leaving a dangling current.
std::vector<Engine*>& liveEngines() {
  // Built on first use, so an engine created during static initialization already finds the list.
  static std::vector<Engine*> engines;
  return engines;
}
// The engine of the innermost open Scope (main thread only), or null.
Engine* g_scoped = nullptr;
}  // namespace

// clock_ is built from *wall_, and members are initialized in declaration order, so wall_ must be
// declared before clock_.
Engine::Engine(std::shared_ptr<WallClock> wall, uint64_t seed)
    : wall_(wall ? std::move(wall) : std::make_shared<SystemWallClock>()),
      clock_(*wall_),
      random_(seed),
      scenes_(*this) {
  liveEngines().push_back(this);
}

// Each scope remembers the one it replaced, so nested scopes must close in reverse order, as local
// variables do.
Engine::Scope::Scope(Engine& engine) : previous_(g_scoped) { g_scoped = &engine; }
Engine::Scope::~Scope() { g_scoped = previous_; }

// The quit hooks run while the objects still exist. Objects go before subsystems, because
// destroying them calls hooks through subsystemOrder_. The scope keeps this engine current for
// callbacks, even when a newer one is alive.
Engine::~Engine() {
  Scope scope(*this);
  tearingDown_ = true;
  for (auto* s : subsystemOrder_) s->onApplicationQuit();
  flushDestroyQueue();
  // Roots first; destroyNow takes each subtree with it.
  for (GameObject* root : rootObjects()) destroyNow(root);
  objects_.clear();
  behaviours_.clear();
  subsystemOrder_.clear();
  subsystems_.clear();
  services_.clear();
  auto& live = liveEngines();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Engine& Engine::current() {
  Engine* e = currentOrNull();
  if (!e) {
    logError("Engine::current() called with no engine alive");
    std::abort();
  }
  return *e;
}

Engine* Engine::currentOrNull() {
  // An open scope wins over the newest engine, so with two engines alive a callback sees the one
  // that is calling it.
  if (g_scoped) return g_scoped;
  return liveEngines().empty() ? nullptr : liveEngines().back();
}

void Engine::step(double realDt) {
  Scope scope(*this);
  // While this is set, destroy only queues, so a callback can destroy its own object and still
  // return into valid memory.
  inFrame_ = true;
  clock_.beginFrame(realDt);
  // Behaviours made from here on wait for the next frame.
  const size_t count = behaviours_.size();
  // Asked again before each call, since an earlier callback may have destroyed or disabled the
  // behaviour; a slot can also be null.
  auto runnable = [](Behaviour* b) {
    return b && !b->pendingDestroy_ && !b->gameObject().pendingDestroy_ && b->isActiveAndEnabled();
  };
  auto phase = [this](FramePhase p) {
    if (orderDirty_) sortSubsystems();
    // Indexed, so the loop stays valid if a subsystem adds another one while it runs.
    for (size_t i = 0; i < subsystemOrder_.size(); ++i) subsystemOrder_[i]->onFrame(p);
  };

  phase(FramePhase::Input);
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (runnable(b) && !b->started_) {
      b->started_ = true;
      b->Start();
    }
  }
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    // A behaviour enabled after its turn in the Start loop is still unstarted here and waits for
    // the next frame.
    if (runnable(b) && b->started_) b->Update();
  }
  phase(FramePhase::AfterUpdate);
  phase(FramePhase::AfterRoutines);
  phase(FramePhase::Physics);
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (runnable(b) && b->started_) b->LateUpdate();
  }
  phase(FramePhase::AfterLateUpdate);
  scenes_.advance(realDt);

  // The first flush removes this frame's casualties before the scene change, the second what the
  // change has queued. Compaction comes last because it moves entries that the loops above reach
  // by index.
  flushDestroyQueue();
  scenes_.applyPending();
  flushDestroyQueue();
  compactLists();
  inFrame_ = false;
}

void Engine::sortSubsystems() {
  orderDirty_ = false;
  // Stable, so subsystems with the same frame slot keep their relative order.
  std::stable_sort(subsystemOrder_.begin(), subsystemOrder_.end(), [](EngineSubsystem* a, EngineSubsystem* b) {
    return static_cast<int>(a->frameSlot()) < static_cast<int>(b->frameSlot());
  });
}

GameObject& Engine::createObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& go = *owned;
  go.sceneId_ = scenes_.activeSceneId();
  // slot_ mirrors the position in objects_, so destruction can clear the entry without a search;
  // compactLists keeps it up to date.
  go.slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) go.transform().setParent(parent);
  return go;
}

void Engine::registerBehaviour(Behaviour* b) {
  b->slot_ = behaviours_.size();
  behaviours_.push_back(b);
}

void Engine::callAwakeAndEnable(Behaviour& b) {
  Scope scope(*this);
  // Awake may destroy its own behaviour, and outside a frame that frees it at once, so the weak
  // reference is tested before b is touched again.
  WeakRef<Behaviour> ref(&b);
  if (!b.awoken_) {
    b.awoken_ = true;
    b.Awake();
    if (!ref || b.pendingDestroy_) return;
  }
  // The state is read after Awake, so a behaviour that switched itself off there gets no OnEnable.
  // Setting the flag before the call keeps a nested call from running OnEnable twice.
  if (b.enabled_ && !b.enabledCalled_ && !b.pendingDestroy_ && b.gameObject().activeInHierarchy()) {
    b.enabledCalled_ = true;
    b.OnEnable();
  }
}

void Engine::callDisable(Behaviour& b) {
  // Pairs each OnDisable with an earlier OnEnable; a second call does nothing.
  if (!b.enabledCalled_) return;
  Scope scope(*this);
  b.enabledCalled_ = false;
  b.OnDisable();
  for (size_t i = 0; i < subsystemOrder_.size(); ++i) subsystemOrder_[i]->onBehaviourDisabled(b);
}

void Engine::destroy(GameObject* go) {
  if (!go || !go->alive() || go->pendingDestroy_) return;
  std::vector<GameObject*> subtree;
  collectForDestroy(go, subtree);
  // The whole subtree is marked at once, so lookups and frame callbacks skip it. Only its top is
  // queued, since destroyNow collects the subtree itself.
  for (GameObject* g : subtree) g->pendingDestroy_ = true;
  destroyQueue_.push_back(go);
  if (!inFrame_) flushDestroyQueue();
}

void Engine::destroy(Component* c) {
  if (!c || !c->alive() || c->pendingDestroy_) return;
  c->pendingDestroy_ = true;
  componentDestroyQueue_.push_back(c);
  if (!inFrame_) flushDestroyQueue();
}

// Marks the topmost ancestor, because destroySceneObjects tests only roots. Passing a grandchild
// therefore keeps the whole tree.
void Engine::dontDestroyOnLoad(GameObject& go) {
  Transform* t = &go.transform();
  while (t->parent()) t = t->parent();
  t->gameObject().persistentRoot_ = true;
}

// Lists a parent before its children; destroyNow relies on this order and frees in reverse.
void Engine::collectForDestroy(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform().children()) collectForDestroy(&c->gameObject(), out);
}

void Engine::flushDestroyQueue() {
  // OnDestroy may destroy more; keep going until both queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> comps;
    // The queue is emptied into a local list, so callbacks can queue more without disturbing the
    // loop. Components go before objects, because freeing an object also frees its components and
    // would leave queued pointers dangling.
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) destroyComponentNow(c);
    std::vector<GameObject*> batch;
    batch.swap(destroyQueue_);
    for (GameObject* g : batch) destroyNow(g);
  }
}

void Engine::destroyComponentNow(Component* c) {
  Scope scope(*this);
  GameObject& go = *c->gameObject_;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    callDisable(*b);
    // A behaviour that never had Awake gets no OnDestroy either.
    if (b->awoken_) b->OnDestroy();
    for (size_t i = 0; i < subsystemOrder_.size(); ++i) subsystemOrder_[i]->onBehaviourDestroyed(*b);
    // Set to null instead of erased, so a loop in step neither skips nor repeats a neighbour.
    if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) behaviours_[b->slot_] = nullptr;
    needsCompact_ = true;
  }
  auto& list = go.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  // This frees the component, so c must not be used afterwards.
  if (it != list.end()) list.erase(it);
}

void Engine::destroyNow(GameObject* root) {
  if (!root || !root->alive()) return;
  Scope scope(*this);
  std::vector<GameObject*> subtree;
  collectForDestroy(root, subtree);
  // Callbacks may destroy parts of this tree themselves; such entries then read as null and are
  // skipped in the later passes.
  std::vector<WeakRef<GameObject>> refs(subtree.begin(), subtree.end());
  for (GameObject* g : subtree) g->pendingDestroy_ = true;
  // OnDisable for everything that was running, then OnDestroy, parents first.
  for (auto& r : refs) {
    GameObject* g = r.get();
    if (!g) continue;
    for (auto& c : g->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) callDisable(*b);
  }
  for (auto& r : refs) {
    GameObject* g = r.get();
    if (!g) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) {
        if (b->awoken_) b->OnDestroy();
        for (size_t k = 0; k < subsystemOrder_.size(); ++k) subsystemOrder_[k]->onBehaviourDestroyed(*b);
        if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) behaviours_[b->slot_] = nullptr;
      }
    }
    for (size_t k = 0; k < subsystemOrder_.size(); ++k) subsystemOrder_[k]->onObjectDestroyed(*g);
  }
  // Free children before parents so no transform points at freed memory.
  if (Transform* p = root->transform().parent()) p->detachChild(&root->transform());
  root->transform_.parent_ = nullptr;
  // Reverse of the parent-first order, so the deepest objects go first.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    GameObject* g = it->get();
    if (!g) continue;
    // The marks are set before the first component is released, so none is freed while a sibling
    // is still unmarked.
    for (auto& c : g->components_) c->markDead();
    g->markDead();
    g->components_.clear();
    if (g->slot_ < objects_.size() && objects_[g->slot_].get() == g) objects_[g->slot_].reset();
  }
  needsCompact_ = true;
}

void Engine::destroySceneObjects() {
  // Objects already queued leave before the roots are listed; the second flush takes what the
  // callbacks have queued meanwhile.
  flushDestroyQueue();
  for (GameObject* root : rootObjects())
    if (!root->persistentRoot_) destroyNow(root);
  flushDestroyQueue();
}

// Moves live entries down over the null ones and keeps their order: A, null, B becomes A, B, and
// the slot_ of B changes from 2 to 1.
void Engine::compactLists() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  size_t w = 0;
  for (size_t r = 0; r < objects_.size(); ++r) {
    if (!objects_[r]) continue;
    if (w != r) objects_[w] = std::move(objects_[r]);
    objects_[w]->slot_ = w;
    ++w;
  }
  objects_.resize(w);
  w = 0;
  for (size_t r = 0; r < behaviours_.size(); ++r) {
    if (!behaviours_[r]) continue;
    behaviours_[w] = behaviours_[r];
    behaviours_[w]->slot_ = w;
    ++w;
  }
  behaviours_.resize(w);
}

// Searches in creation order, so the oldest of several objects with the same name is returned.
GameObject* Engine::findObject(std::string_view name, bool includeInactive) const {
  for (auto& go : objects_)
    if (go && !go->pendingDestroy_ && go->name() == name && (includeInactive || go->activeInHierarchy()))
      return go.get();
  return nullptr;
}

// Returns a separate list, so objects_ may change while a caller walks it. Roots that wait for
// destruction are included.
std::vector<GameObject*> Engine::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (go && !go->transform().parent()) out.push_back(go.get());
  return out;
}

size_t Engine::objectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                           [](auto& g) { return g && !g->pendingDestroy_; }));
}

void Engine::setApplicationPaused(bool paused) {
  if (appPaused_ == paused) return;
  Scope scope(*this);
  appPaused_ = paused;
  // Indexed with the size read anew, because a callback may create behaviours; those are reached
  // too if they are active.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && !b->pendingDestroy_ && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
  }
  if (orderDirty_) sortSubsystems();
  for (auto* s : subsystemOrder_) s->onApplicationPause(paused);
}

void Engine::quit() {
  if (quitRequested_) return;
  Scope scope(*this);
  // Set before the hooks, so a hook that calls quit again returns at once. Objects stay alive
  // until the engine is destroyed.
  quitRequested_ = true;
  for (auto* s : subsystemOrder_) s->onApplicationQuit();
}

Behaviour* Engine::registeredSingleton(std::type_index t) const {
  auto it = singletons_.find(t);
  if (it == singletons_.end()) return nullptr;
  Behaviour* b = it->second.get();
  // An instance waiting for destruction counts as absent.
  return (b && !b->pendingDestroy_) ? b : nullptr;
}

void Engine::registerSingleton(std::type_index t, Behaviour* b) { singletons_[t] = WeakRef<Behaviour>(b); }

void Engine::unregisterSingleton(std::type_index t, Behaviour* b) {
  auto it = singletons_.find(t);
  // Erased only while the entry still refers to b, so an old instance on its way out cannot remove
  // its successor.
  if (it != singletons_.end() && it->second.get() == b) singletons_.erase(it);
}

}  // namespace engine
