#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/log/Logger.h"
#include "engine/time/FixedStepDriver.h"

using namespace engine;

namespace {

struct Scenes : ::testing::Test {
  Engine e;
  FixedStepDriver driver{e, 0.1};
  std::vector<std::string> changes;

  void SetUp() override {
    e.scenes().addScene(0, "Start", [](Engine& en) { en.createObject("start object"); });
    e.scenes().addScene(1, "Game", [](Engine& en) { en.createObject("game object"); });
    e.scenes().addSceneChangedListener(
        [this](int index, const std::string& name) { changes.push_back(std::to_string(index) + ":" + name); });
    e.scenes().setSimulatedLoadSeconds(0.5);
    e.scenes().loadScene("Start");
  }
};

TEST_F(Scenes, AsyncLoadReportsProgressAndHoldsAtNineTenthsUntilAllowed) {
  auto op = e.scenes().loadSceneAsync(1);
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 8; ++i) {
    driver.step(1);
    progress.push_back(op->progress());
  }
  const std::vector<float> expected{0.18f, 0.36f, 0.54f, 0.72f, 0.9f, 0.9f, 0.9f, 0.9f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-5f) << i;
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(e.scenes().activeSceneName(), "Start");
  EXPECT_NE(e.findObject("start object"), nullptr);
  op->allowSceneActivation = true;
  driver.step(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(e.scenes().activeSceneIndex(), 1);
  EXPECT_EQ(e.findObject("start object"), nullptr);
  EXPECT_NE(e.findObject("game object"), nullptr);
  EXPECT_EQ(changes, (std::vector<std::string>{"0:Start", "1:Game"}));
}

TEST_F(Scenes, AsyncLoadFollowsRealTimeNotTheTimeScale) {
  e.clock().setTimeScale(0);
  auto op = e.scenes().loadSceneAsync("Game");
  driver.step(5);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(e.scenes().activeSceneName(), "Game");
}

TEST_F(Scenes, KeptObjectsSurviveAndLoadsInsideAFrameWaitForItsEnd) {
  GameObject& kept = e.createObject("kept");
  e.createObject("child", &kept.transform());
  e.dontDestroyOnLoad(kept);
  e.createObject("dropped");
  struct Loader : Behaviour {
    bool sawNewScene = false;
    void Update() override {
      engine().scenes().loadScene(1);
      sawNewScene = engine().findObject("game object") != nullptr;
      engine().destroy(this);
    }
  };
  auto& loader = kept.addComponent<Loader>();
  WeakRef<Loader> ref(&loader);
  driver.step(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(e.scenes().activeSceneName(), "Game");
  EXPECT_NE(e.findObject("kept"), nullptr);
  EXPECT_NE(kept.findChild("child"), nullptr);
  EXPECT_EQ(e.findObject("dropped"), nullptr);
  EXPECT_TRUE(kept.persistent());
}

TEST_F(Scenes, UnknownScenesAreRefusedWithAMessage) {
  ScopedLogCapture log;
  EXPECT_FALSE(e.scenes().loadScene(7));
  EXPECT_FALSE(e.scenes().loadScene("Nowhere"));
  EXPECT_EQ(e.scenes().loadSceneAsync(9), nullptr);
  EXPECT_TRUE(log.contains("no scene at build position 7"));
  EXPECT_TRUE(log.contains("Nowhere"));
  EXPECT_EQ(e.scenes().activeSceneName(), "Start");
  EXPECT_EQ(e.scenes().buildIndexOf("Game"), 1);
  EXPECT_EQ(e.scenes().nameOf(0), "Start");
}

// Writes its mark when destroyed, as the game's managers write what they hold.
struct LastWords : Behaviour {
  std::vector<std::string>* said;
  explicit LastWords(std::vector<std::string>* s) : said(s) {}
  void OnDestroy() override { said->push_back("old scene ends"); }
};

TEST_F(Scenes, WorkBetweenScenesRunsOnceAfterTheOldSceneEndsAndBeforeTheNewOneIsBuilt) {
  std::vector<std::string> said;
  e.createObject("manager").addComponent<LastWords>(&said);
  e.scenes().addScene(2, "Again", [&said](Engine&) { said.push_back("new scene built"); });
  e.scenes().runBetweenScenes([&said, this] {
    said.push_back(std::string("between, objects left: ") + (e.findObject("manager") ? "yes" : "no"));
  });
  e.scenes().loadScene("Again");
  e.scenes().loadScene("Again");
  EXPECT_EQ(said, (std::vector<std::string>{"old scene ends", "between, objects left: no", "new scene built",
                                            "new scene built"}));
}

// --- singletons -------------------------------------------------------------

struct Manager : SingletonBehaviour<Manager> {
  static inline int awakened = 0;
  void OnSingletonAwake() override { ++awakened; }
};

struct KeptManager : SingletonBehaviour<KeptManager> {
  bool persistent() const override { return true; }
};

// Overrides Awake without calling the base, so it never registers.
struct Unregistered : SingletonBehaviour<Unregistered> {
  void Awake() override {}
};

struct Singletons : Scenes {
  void SetUp() override {
    Scenes::SetUp();
    Manager::awakened = 0;
  }
};

TEST_F(Singletons, FirstInstanceWinsADuplicateDestroysItsObject) {
  Manager& first = e.createObject("first").addComponent<Manager>();
  GameObject& dupObject = e.createObject("second");
  WeakRef<GameObject> dupRef(&dupObject);
  dupObject.addComponent<Manager>();
  EXPECT_FALSE(dupRef);  // destroyed at once (outside a frame)
  EXPECT_EQ(Manager::Instance(), &first);
  EXPECT_EQ(Manager::awakened, 1);
  driver.step(1);
  EXPECT_EQ(Manager::Instance(), &first);
}

TEST_F(Singletons, ADuplicateMadeDuringAFrameGoesAtItsEnd) {
  Manager& first = e.createObject("first").addComponent<Manager>();
  struct Spawner : Behaviour {
    WeakRef<GameObject> made;
    void Update() override {
      if (made) return;
      GameObject& go = engine().createObject("dup");
      go.addComponent<Manager>();
      made = &go;
      EXPECT_TRUE(go.pendingDestroy());
    }
  };
  auto& s = e.createObject("spawner").addComponent<Spawner>();
  driver.step(1);
  EXPECT_FALSE(s.made);
  EXPECT_EQ(Manager::Instance(), &first);
}

TEST_F(Singletons, LookupFindsALiveObjectWhenNoneRegistered) {
  EXPECT_EQ(Unregistered::Instance(), nullptr);
  Unregistered& u = e.createObject("u").addComponent<Unregistered>();
  EXPECT_EQ(Unregistered::Instance(), &u);
  EXPECT_TRUE(Unregistered::HasInstance());
}

TEST_F(Singletons, PersistentOnesSurviveASceneLoadOthersAreReplaced) {
  KeptManager& kept = e.createObject("kept").addComponent<KeptManager>();
  e.createObject("scene manager").addComponent<Manager>();
  e.scenes().loadScene(1);
  EXPECT_EQ(KeptManager::Instance(), &kept);
  EXPECT_EQ(Manager::Instance(), nullptr);
  Manager& fresh = e.createObject("new scene manager").addComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &fresh);
  EXPECT_EQ(Manager::awakened, 2);
}

TEST_F(Singletons, EachEngineHasItsOwn) {
  Manager& mine = e.createObject("mine").addComponent<Manager>();
  {
    Engine other;
    EXPECT_EQ(Manager::Instance(), nullptr);  // the newest engine is current
    Manager& theirs = other.createObject("theirs").addComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &theirs);
    EXPECT_EQ(Manager::InstanceIn(e), &mine);
  }
  EXPECT_EQ(Manager::Instance(), &mine);
}

}  // namespace

TEST(EngineCurrent, EnginesMayDieInAnyOrder) {
  auto a = std::make_unique<Engine>();
  auto b = std::make_unique<Engine>();
  auto c = std::make_unique<Engine>();
  EXPECT_EQ(Engine::currentOrNull(), c.get());
  b.reset();  // a middle one first
  EXPECT_EQ(Engine::currentOrNull(), c.get());
  c.reset();
  EXPECT_EQ(Engine::currentOrNull(), a.get());
  a.reset();
  EXPECT_EQ(Engine::currentOrNull(), nullptr);
}
