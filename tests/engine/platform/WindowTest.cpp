// The desktop window under SDL's dummy video driver: it runs the engine to its
// limits, closes cleanly on the close button, screenshots its last frame, and
// reports a missing display so the executable can run headless instead.
#include <gtest/gtest.h>

// The platform library keeps SDL private; its headers are reached by their installed path.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/platform/GalleryScene.h"
#include "engine/platform/sdl/SdlFrontEnd.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/net/ServicePump.h"

namespace {

using namespace engine;

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_.empty())
      ::unsetenv(name_);
    else
      ::setenv(name_, old_.c_str(), 1);
  }

 private:
  const char* name_;
  std::string old_;
};

class WindowTest : public testing::Test {
 protected:
  ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
  Engine engine;
  double now = 0;
  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();

  void SetUp() override {
    engine.setService<IKeyValueStore>(store);
    ServicePump::attach(engine);
    engine.scenes().addScene(0, GalleryScene::kName, GalleryScene::build);
    engine.scenes().loadScene(0);
  }
  std::unique_ptr<SdlFrontEnd> open() {
    std::string why;
    auto w = SdlFrontEnd::create("test", why);
    EXPECT_NE(w, nullptr) << why;
    // Frames are paced against a fake clock: no real waiting.
    if (w) w->setPacer(FramePacer([this] { return now; }, [this](double s) { now += s; }));
    return w;
  }
};

TEST_F(WindowTest, RunsToTheFrameLimitAndWritesTheScreenshot) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  const auto png = std::filesystem::temp_directory_path() / ("tm_window_" + std::to_string(::getpid()) + ".png");
  RunOptions o;
  o.frames = 3;
  o.screenshotPath = png.string();
  EXPECT_EQ(window->run(engine, o), 0);
  EXPECT_EQ(engine.clock().frameCount(), 3u);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_GE(store->flushCount(), 1);
  EXPECT_GT(std::filesystem::file_size(png), 10000u);
  std::filesystem::remove(png);

  // A screenshot that cannot be written is a failed run.
  Engine other;
  o.screenshotPath = "/nonexistent-dir/shot.png";
  EXPECT_EQ(window->run(other, o), 1);
}

TEST_F(WindowTest, TheCloseButtonEndsAnUnlimitedRunCleanly) {
  auto window = open();
  ASSERT_NE(window, nullptr);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_EQ(window->run(engine, RunOptions{}), 0);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_GE(store->flushCount(), 1);
}

TEST(WindowWithoutDisplay, CreationFailsWithTheReason) {
  ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
  std::string why;
  EXPECT_EQ(SdlFrontEnd::create("test", why), nullptr);
  EXPECT_FALSE(why.empty());
}

}  // namespace
