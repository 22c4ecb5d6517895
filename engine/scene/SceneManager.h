#pragma once
// The build list of scenes and the switch between them. A scene is a C++
// factory that creates its objects; scenes are addressed by build position and
// by name. Loading at once replaces the scene at the end of the current frame
// (immediately when called between frames). Loading in the background reports
// progress from 0 to 0.9 over a simulated load time, holds there while
// activation is not allowed, then switches and reports 1 and done.
// Objects marked with Engine::dontDestroyOnLoad survive every switch.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

using SceneFactory = std::function<void(Engine&)>;

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  int index_ = -1;
  double elapsed_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  // Registers a scene at its build position (positions need not be contiguous).
  void addScene(int buildIndex, std::string name, SceneFactory factory);
  bool hasScene(int buildIndex) const;
  int buildIndexOf(const std::string& name) const;  // -1 when unknown
  std::string nameOf(int buildIndex) const;          // "" when unknown
  std::vector<std::string> sceneNames() const;       // in build position order

  // False (and nothing happens) when the scene is unknown.
  bool loadScene(int buildIndex);
  bool loadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);

  int activeSceneIndex() const { return activeIndex_; }
  const std::string& activeSceneName() const { return activeName_; }
  // Increases with every switch; objects remember the scene they were made in.
  int activeSceneId() const { return sceneId_; }

  // Real seconds a background load takes to reach 0.9 (default 0.2).
  void setSimulatedLoadSeconds(double s) { loadSeconds_ = s; }

  using SceneChanged = std::function<void(int buildIndex, const std::string& name)>;
  void addSceneChangedListener(SceneChanged cb) { listeners_.push_back(std::move(cb)); }

  // Runs `fn` once, at the next switch, after the old scene's objects are
  // destroyed (and have written what they keep) and before the new scene's
  // objects are built: the place to change what the new scene will read.
  void runBetweenScenes(std::function<void()> fn) { betweenScenes_.push_back(std::move(fn)); }

  // Engine hooks.
  void advance(double unscaledDt);
  void applyPending();

 private:
  struct Entry {
    int index;
    std::string name;
    SceneFactory factory;
  };
  const Entry* find(int index) const;
  void switchTo(int index);

  Engine& engine_;
  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<AsyncOperation>> loading_;
  std::vector<SceneChanged> listeners_;
  std::vector<std::function<void()>> betweenScenes_;
  int pendingIndex_ = -1;
  std::shared_ptr<AsyncOperation> pendingOp_;
  int activeIndex_ = -1;
  std::string activeName_;
  int sceneId_ = 0;
  double loadSeconds_ = 0.2;
};

}  // namespace engine
