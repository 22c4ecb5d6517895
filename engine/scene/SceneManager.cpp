/*
 * Keeps the registered scenes in a list searched from front to back and brings each load to
 * switchTo(). A load asked for inside a frame, like a background load that has run its time, only
 * puts an index into pendingIndex_; applyPending() then makes the switch. There is a single
 * pending slot: background loads wait in loading_ until it is free, while a direct load overwrites
 * it.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"

namespace engine {

void SceneManager::addScene(int buildIndex, std::string name, SceneFactory factory) {
  // Registering a position again replaces its entry. Both steps can move entries in memory, so a
  // pointer from find() is good only until the next addScene().
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.index == buildIndex; }),
                 entries_.end());
  entries_.push_back({buildIndex, std::move(name), std::move(factory)});
}

const SceneManager::Entry* SceneManager::find(int index) const {
  for (auto& e : entries_)
    if (e.index == index) return &e;
  return nullptr;
}

bool SceneManager::hasScene(int buildIndex) const { return find(buildIndex) != nullptr; }

int SceneManager::buildIndexOf(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return e.index;
  return -1;
}

std::vector<std::string> SceneManager::sceneNames() const {
  std::vector<const Entry*> sorted;
  for (const auto& e : entries_) sorted.push_back(&e);
  std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->index < b->index; });
  std::vector<std::string> out;
  for (const Entry* e : sorted) out.push_back(e->name);
  return out;
}

std::string SceneManager::nameOf(int buildIndex) const {
  const Entry* e = find(buildIndex);
  return e ? e->name : std::string();
}

bool SceneManager::loadScene(int buildIndex) {
  if (!find(buildIndex)) {
    logError("loadScene: no scene at build position {}", buildIndex);
    return false;
  }
  if (engine_.inFrame()) {
    pendingIndex_ = buildIndex;
    // The direct load wins over a background load that already holds the slot. If pendingOp_
    // stayed, applyPending() would mark that operation done for a scene it did not ask for.
    pendingOp_.reset();
  } else {
    switchTo(buildIndex);
  }
  return true;
}

bool SceneManager::loadScene(const std::string& name) {
  const int index = buildIndexOf(name);
  if (index < 0) {
    logError("loadScene: no scene named {}", name);
    return false;
  }
  return loadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
  if (!find(buildIndex)) {
    logError("loadSceneAsync: no scene at build position {}", buildIndex);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->index_ = buildIndex;
  loading_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
  const int index = buildIndexOf(name);
  if (index < 0) {
    logError("loadSceneAsync: no scene named {}", name);
    return nullptr;
  }
  return loadSceneAsync(index);
}

void SceneManager::advance(double unscaledDt) {
  for (auto it = loading_.begin(); it != loading_.end();) {
    auto& op = *it;
    op->elapsed_ += unscaledDt;
    // A load time of zero or less counts as finished at once and avoids the division. With 0.2
    // seconds and 0.05 elapsed, t is 0.25 and progress 0.225.
    const double t = loadSeconds_ <= 0 ? 1.0 : std::min(1.0, op->elapsed_ / loadSeconds_);
    op->progress_ = static_cast<float>(0.9 * t);
    // One operation at a time can take the slot; other finished ones stay listed at 0.9. `op`
    // refers into the vector, so it is copied to pendingOp_ before the erase.
    if (t >= 1.0 && op->allowSceneActivation && pendingIndex_ < 0) {
      pendingIndex_ = op->index_;
      pendingOp_ = op;
      it = loading_.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneManager::applyPending() {
  if (pendingIndex_ < 0) return;
  const int index = pendingIndex_;
  auto op = std::move(pendingOp_);
  // The slot is emptied before the switch, so a load requested by a factory or listener during it
  // is kept for later and not wiped here.
  pendingIndex_ = -1;
  switchTo(index);
  if (op) {
    op->progress_ = 1.0f;
    op->done_ = true;
  }
}

void SceneManager::switchTo(int index) {
  const Entry* e = find(index);
  if (!e) return;
  engine_.destroySceneObjects();
  if (!betweenScenes_.empty()) {
    // The list is moved out first: a callback that calls runBetweenScenes() queues for the next
    // switch and does not grow the vector being walked.
    auto run = std::move(betweenScenes_);
    betweenScenes_.clear();
    Engine::Scope scope(engine_);
    for (auto& fn : run) fn();
  }
  ++sceneId_;
  activeIndex_ = index;
  activeName_ = e->name;
  SceneFactory factory = e->factory;  // a factory may register scenes
  if (factory) {
    Engine::Scope scope(engine_);
    factory(engine_);
  }
  for (auto& l : listeners_) l(activeIndex_, activeName_);
}

}  // namespace engine
