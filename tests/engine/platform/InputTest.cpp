// The desktop's input as the game sees it: SDL mouse, finger, key, text and
// window events through the letterbox into touches, UI clicks and typed text.
#include <gtest/gtest.h>

// The platform library keeps SDL private; its headers are reached by their installed path.
#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/input/TouchInput.h"
#include "engine/input/UiEventSystem.h"
#include "engine/log/Logger.h"
#include "engine/platform/GalleryPanel.h"
#include "engine/platform/GalleryScene.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"

namespace {

using namespace engine;

// A window 900 x 1280: the view at scale 1 with 90-pixel bars left and right.
constexpr int kWindowW = 900, kWindowH = 1280;

SDL_Event mouse(Uint32 type, Vec2 window) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<int>(window.x);
    e.motion.y = static_cast<int>(window.y);
  } else {
    e.button.x = static_cast<int>(window.x);
    e.button.y = static_cast<int>(window.y);
    e.button.button = SDL_BUTTON_LEFT;
  }
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, Vec2 window) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = window.x / kWindowW;
  e.tfinger.y = window.y / kWindowH;
  return e;
}

SDL_Event key(SDL_Keycode k, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  return e;
}

SDL_Event composing(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  SDL_strlcpy(e.edit.text, utf8, sizeof e.edit.text);
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class PauseProbe : public Behaviour {
 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool p) override { calls.push_back(p); }
};

class InputTest : public testing::Test {
 protected:
  SdlRuntime sdl{SdlRuntime::Video};
  Engine engine;
  SdlInput input{engine};
  Letterbox view = Letterbox::fit(kWindowW, kWindowH);
  GameObject* canvas = nullptr;

  void SetUp() override {
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    input.setView(view, kWindowW, kWindowH);
    canvas = &engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>().size = {720, 1280};
  }

  static Vec2 windowOf(Vec2 canvasPos) { return Letterbox::fit(kWindowW, kWindowH).canvasToWindow(canvasPos); }

  GameObject& element(const std::string& name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
    GameObject& go = engine.createObject(name, parent ? parent : &canvas->transform());
    go.transform().setLocalPosition({pos.x, pos.y, 0});
    go.addComponent<RectTransform>().size = size;
    go.addComponent<Image>();
    return go;
  }

  Button& button(const std::string& name, Vec2 pos, int* clicks, Transform* parent = nullptr) {
    auto& b = element(name, pos, {200, 80}, parent).addComponent<Button>();
    b.addListener([clicks] { ++*clicks; });
    return b;
  }

  void send(const SDL_Event& e) { input.handle(e); }
  void click(Vec2 canvasPos) {
    send(mouse(SDL_MOUSEBUTTONDOWN, windowOf(canvasPos)));
    send(mouse(SDL_MOUSEBUTTONUP, windowOf(canvasPos)));
    frames(3);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
  }
};

TEST_F(InputTest, AClickAtAButtonsCentreFiresItOnce) {
  int clicks = 0;
  button("play", {100, -200}, &clicks);
  click({100, -200});
  EXPECT_EQ(clicks, 1);
  frames(5);
  EXPECT_EQ(clicks, 1);
  click({100 + 99, -200 + 39});  // just inside the corner
  EXPECT_EQ(clicks, 2);
  click({100 + 102, -200});  // just outside
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, APanelOverAButtonTakesTheClick) {
  const auto dir = std::filesystem::temp_directory_path() / ("tm_input_layouts_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Cover.json") << R"({ "kind": "panel", "children": [
      { "name": "mask", "kind": "image", "rect": { "w": 720, "h": 1280 }, "color": "#00000080" } ] })";
  engine.subsystem<LayoutLoader>().setDirectory(dir.string());
  auto& panels = engine.subsystem<PanelManager>();
  panels.registerPanel("Cover", [](GameObject& go) -> Panel& { return go.addComponent<Panel>(); });

  int under = 0;
  button("under", {0, 0}, &under);
  Panel* cover = panels.open("Cover");
  ASSERT_NE(cover, nullptr);
  click({0, 0});
  EXPECT_EQ(under, 0);
  EXPECT_TRUE(engine.subsystem<TouchInput>().overUi());

  // A group that lets touches through makes the panel transparent to them.
  cover->gameObject().addComponent<CanvasGroup>().blocksRaycasts = false;
  click({0, 0});
  EXPECT_EQ(under, 1);

  panels.close(*cover);
  frames(1);
  click({0, 0});
  EXPECT_EQ(under, 2);
  std::filesystem::remove_all(dir);
}

TEST_F(InputTest, OnlyTheTopmostInteractableElementIsHit) {
  int lower = 0, upper = 0;
  button("lower", {0, 0}, &lower);
  Button& top = button("upper", {50, 0}, &upper);  // later sibling: on top where they overlap
  click({30, 0});
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
  click({-90, 0});  // only the lower one is there
  EXPECT_EQ(lower, 1);

  // A disabled button still covers what lies under it, and does not fire.
  top.interactable = false;
  click({30, 0});
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 1);

  // A child inside a button hands the press to the button.
  top.interactable = true;
  element("icon", {0, 0}, {20, 20}, &top.transform());
  click({50, 0});
  EXPECT_EQ(upper, 2);
}

TEST_F(InputTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  button("a", {-200, 0}, &a);
  button("b", {200, 0}, &b);
  send(mouse(SDL_MOUSEBUTTONDOWN, windowOf({-200, 0})));
  send(mouse(SDL_MOUSEMOTION, windowOf({200, 0})));
  send(mouse(SDL_MOUSEBUTTONUP, windowOf({200, 0})));
  frames(3);
  EXPECT_EQ(a + b, 0);
  // Dragging off and back on still clicks.
  send(mouse(SDL_MOUSEBUTTONDOWN, windowOf({-200, 0})));
  frames(1);
  send(mouse(SDL_MOUSEMOTION, windowOf({0, 300})));
  frames(1);
  send(mouse(SDL_MOUSEMOTION, windowOf({-190, 5})));
  send(mouse(SDL_MOUSEBUTTONUP, windowOf({-190, 5})));
  frames(2);
  EXPECT_EQ(a, 1);
}

TEST_F(InputTest, ADragIsPressHoldReleaseWithCameraWorldPositions) {
  auto& touch = engine.subsystem<TouchInput>();
  const Camera& cam = engine.subsystem<Camera>();
  auto worldAt = [&](Vec2 win) { return cam.screenToWorld(view.windowToScreen(win)); };
  const Vec2 path[] = {{300, 400}, {350, 420}, {420, 500}};

  send(mouse(SDL_MOUSEBUTTONDOWN, path[0]));
  frames(1);
  EXPECT_EQ(touch.phase(), TouchPhase::Began);
  EXPECT_FALSE(touch.overUi());
  EXPECT_EQ(touch.worldPosition(), worldAt(path[0]));
  // Window (300, 400) is screen (210, 880): 1.5 units left of and 2.4 above the centre.
  EXPECT_NEAR(touch.worldPosition().x, -1.5f, 1e-5);
  EXPECT_NEAR(touch.worldPosition().y, 2.4f, 1e-5);

  send(mouse(SDL_MOUSEMOTION, path[1]));
  frames(1);
  EXPECT_EQ(touch.phase(), TouchPhase::Held);
  EXPECT_EQ(touch.worldPosition(), worldAt(path[1]));
  frames(1);
  EXPECT_EQ(touch.phase(), TouchPhase::Held);

  send(mouse(SDL_MOUSEMOTION, path[2]));
  send(mouse(SDL_MOUSEBUTTONUP, path[2]));
  frames(1);
  EXPECT_EQ(touch.phase(), TouchPhase::Ended);
  EXPECT_EQ(touch.worldPosition(), worldAt(path[2]));
  frames(1);
  EXPECT_EQ(touch.phase(), TouchPhase::None);
}

TEST_F(InputTest, OneTouchAtATime) {
  auto& touch = engine.subsystem<TouchInput>();
  // Presses on the bars beside the view are not the game's.
  send(mouse(SDL_MOUSEBUTTONDOWN, {40, 600}));
  frames(1);
  EXPECT_EQ(touch.phase(), TouchPhase::None);
  send(mouse(SDL_MOUSEBUTTONUP, {40, 600}));

  // SDL's mouse copies of touches are not a second source of presses.
  SDL_Event copy = mouse(SDL_MOUSEBUTTONDOWN, {450, 640});
  copy.button.which = SDL_TOUCH_MOUSEID;
  send(copy);
  frames(1);
  EXPECT_EQ(touch.phase(), TouchPhase::None);

  // The first finger owns the touch; a second finger is ignored.
  send(finger(SDL_FINGERDOWN, 7, {450, 640}));
  send(finger(SDL_FINGERDOWN, 8, {200, 200}));
  frames(1);
  EXPECT_EQ(touch.phase(), TouchPhase::Began);
  EXPECT_NEAR(touch.screenPosition().x, 360, 0.01);
  EXPECT_NEAR(touch.screenPosition().y, 640, 0.01);
  send(finger(SDL_FINGERUP, 8, {200, 200}));
  send(finger(SDL_FINGERMOTION, 7, {500, 640}));
  frames(1);
  EXPECT_EQ(touch.phase(), TouchPhase::Held);
  EXPECT_NEAR(touch.screenPosition().x, 410, 0.01);
  send(finger(SDL_FINGERUP, 7, {500, 640}));
  frames(1);
  EXPECT_EQ(touch.phase(), TouchPhase::Ended);

  // Losing the focus mid-press releases the touch instead of leaving it stuck down.
  send(mouse(SDL_MOUSEBUTTONDOWN, {450, 640}));
  frames(1);
  send(window(SDL_WINDOWEVENT_FOCUS_LOST));
  frames(1);
  EXPECT_EQ(touch.phase(), TouchPhase::Ended);
}

TEST_F(InputTest, TypedTextReachesTheFocusedField) {
  GameObject& go = element("name", {0, 300}, {400, 80});
  auto& field = go.addComponent<InputField>();
  click({0, 300});
  ASSERT_TRUE(field.focused());
  input.syncTextInput();
  EXPECT_TRUE(SDL_IsTextInputActive());

  send(text("合并"));
  send(text("ab"));
  send(key(SDLK_BACKSPACE));
  EXPECT_EQ(field.text(), "合并a");
  send(key(SDLK_BACKSPACE));
  send(key(SDLK_BACKSPACE));
  EXPECT_EQ(field.text(), "合");

  // An input method's composition is shown apart from the text until it commits.
  UiEventSystem& ui = engine.subsystem<UiEventSystem>();
  send(composing("bing"));
  EXPECT_EQ(ui.composition(), "bing");
  EXPECT_EQ(field.text(), "合");
  send(text("并"));
  EXPECT_EQ(ui.composition(), "");
  EXPECT_EQ(field.text(), "合并");
  send(key(SDLK_BACKSPACE));
  send(composing("ta"));

  // Enter ends the edit (and drops a composition); text typed afterwards goes nowhere.
  send(key(SDLK_RETURN));
  EXPECT_FALSE(field.focused());
  EXPECT_EQ(ui.composition(), "");
  send(composing("x"));
  EXPECT_EQ(ui.composition(), "") << "nothing to compose into";
  input.syncTextInput();
  EXPECT_FALSE(SDL_IsTextInputActive());
  send(text("x"));
  EXPECT_EQ(field.text(), "合");

  // Pressing anywhere else also ends it.
  click({0, 300});
  EXPECT_TRUE(field.focused());
  click({0, -300});
  EXPECT_FALSE(field.focused());

  // A field that cannot be used, or sits in a locked group, takes no focus.
  field.interactable = false;
  click({0, 300});
  EXPECT_FALSE(field.focused());
  field.interactable = true;
  go.addComponent<CanvasGroup>().interactable = false;
  click({0, 300});
  EXPECT_FALSE(field.focused());
}

TEST_F(InputTest, MinimisingPausesTheGameAndEscapeQuits) {
  auto& probe = engine.createObject("probe").addComponent<PauseProbe>();
  frames(1);
  send(window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(engine.applicationPaused());
  frames(1);
  EXPECT_EQ(engine.clock().deltaTime(), 0.0f);
  EXPECT_GT(engine.clock().unscaledDeltaTime(), 0.0f);
  send(window(SDL_WINDOWEVENT_RESTORED));
  frames(1);
  EXPECT_GT(engine.clock().deltaTime(), 0.0f);
  EXPECT_EQ(probe.calls, (std::vector<bool>{true, false}));

  EXPECT_FALSE(engine.quitRequested());
  send(key(SDLK_ESCAPE));
  EXPECT_TRUE(engine.quitRequested());
  Engine other;
  SdlInput closing(other);
  SDL_Event q{};
  q.type = SDL_QUIT;
  closing.handle(q);
  EXPECT_TRUE(other.quitRequested());
}

TEST_F(InputTest, TheGalleryAnswersClicks) {
  ScopedLogCapture log;
  engine.scenes().addScene(0, GalleryScene::kName, GalleryScene::build);
  ASSERT_TRUE(engine.scenes().loadScene(0));
  GameObject* locked = engine.findObject("btnDisabled");
  ASSERT_NE(locked, nullptr);

  click(GalleryScene::kDisabledButtonPos);
  EXPECT_FALSE(log.contains("unlocked button was clicked"));
  click(GalleryScene::kEnabledButtonPos);
  EXPECT_TRUE(locked->getComponent<Button>()->isInteractable());
  EXPECT_EQ(locked->findChild("Text")->getComponent<Text>()->text, "Unlocked 解锁");
  click(GalleryScene::kDisabledButtonPos);
  EXPECT_TRUE(log.contains("unlocked button was clicked"));

  // The panel's close button closes it through the panel manager.
  auto& panels = engine.subsystem<PanelManager>();
  Panel* panel = panels.find(GalleryPanel::Name);
  ASSERT_NE(panel, nullptr);
  auto* close = panel->find<RectTransform>("btnClose");
  ASSERT_NE(close, nullptr);
  click(close->canvasRect().center());
  EXPECT_FALSE(panels.isOpen(GalleryPanel::Name));
}

}  // namespace
