/*
 * Builds a fixed showcase in two passes, first loose sprites in the world and then one canvas of
 * UI elements, and finally opens a sample panel over them through the panel manager. The helpers
 * stack: element makes an object with a rectangle, image and label each add one component to it,
 * and button puts a label on an image. They return references so that the caller can go on setting
 * fields. Several objects are found again by name, so those strings must match where they are
 * created and where they are looked up.
 */
#include "engine/platform/GalleryScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/platform/GalleryPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace engine {

namespace {

// Dark text for light backgrounds: button captions and typed input. Labels are white unless told
// otherwise.
constexpr Color kInk = Color::rgba8(24, 24, 32);

// The position is local to the parent, so a child at {0, 0} sits on its parent's origin.
GameObject& element(Engine& e, const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
  GameObject& go = e.createObject(name, &parent);
  go.transform().setLocalPosition({pos.x, pos.y, 0});
  go.addComponent<RectTransform>().size = size;
  return go;
}

Image& image(Engine& e, const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const std::string& sprite,
             Color color) {
  Image& img = element(e, name, parent, pos, size).addComponent<Image>();
  img.sprite = sprite;
  img.color = color;
  return img;
}

Text& label(Engine& e, const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const std::string& text,
            int fontSize, Color color = Color::white(), TextAlign align = TextAlign::Center) {
  Text& t = element(e, name, parent, pos, size).addComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.align = align;
  return t;
}

// The Button shares an object with its background image, while the caption is a child. That child
// must keep the name "Text", because buildUi looks it up to change the caption of the locked
// button.
Button& button(Engine& e, const std::string& name, Transform& parent, Vec2 pos, const std::string& text, Color color,
               bool interactable) {
  Image& bg = image(e, name, parent, pos, GalleryScene::kButtonSize, "ui_button", color);
  Button& b = bg.gameObject().addComponent<Button>();
  b.interactable = interactable;
  label(e, "Text", bg.transform(), {0, 0}, GalleryScene::kButtonSize, text, 30, kInk);
  return b;
}

// The id serves as both object name and sprite name. These objects have no parent, so the position
// is in world space.
void sprite(Engine& e, const std::string& id, Vec2 pos, Vec2 size, int order = 0) {
  GameObject& go = e.createObject(id);
  go.transform().setPosition({pos.x, pos.y, 0});
  auto& s = go.addComponent<SpriteRenderer>();
  s.sprite = id;
  s.size = size;
  s.sortingOrder = order;
}

void buildWorld(Engine& e) {
  // Turret levels 1-30 in rows of six; world units are 100 logical pixels.
  for (int level = 1; level <= 30; ++level) {
    // Levels start at 1, hence the subtraction. Level 8 gives 7 % 6 = 1 and 7 / 6 = 1, the second
    // column of the second row, at x = -2.75 + 1.1 = -1.65 and y = 5.3 - 0.9 = 4.4.
    const int col = (level - 1) % 6, row = (level - 1) / 6;
    sprite(e, "turret_" + std::to_string(level), {-2.75f + col * 1.1f, 5.3f - row * 0.9f}, {0.82f, 0.82f});
  }
  const char* enemies[] = {"enemy_virus", "enemy_rock", "enemy_trap", "enemy_boss", "enemy_virus_3", "enemy_rock_4"};
  for (int i = 0; i < 6; ++i) {
    // Index 3 is enemy_boss, so reordering the array moves the larger size to another enemy. At a
    // spacing of 1.1 the boss still clears its neighbours by 0.2.
    const float size = i == 3 ? 1.0f : 0.8f;
    sprite(e, enemies[i], {-2.75f + i * 1.1f, 0.75f}, {size, size});
  }
  // Bullets and rockets are drawn tall and narrow, as the game sizes them.
  const char* items[] = {"bullet", "rocket", "box", "coin", "diamond", "star", "icon_close"};
  for (int i = 0; i < 7; ++i) sprite(e, items[i], {-2.7f + i * 0.9f, -0.3f}, i < 2 ? Vec2{0.3f, 0.6f} : Vec2{0.6f, 0.6f});
  // A rotated, tinted sprite on top of its neighbour shows rotation, colour and sorting order.
  GameObject& spin = e.createObject("spin");
  spin.transform().setPosition({2.75f, 0.35f, 0});
  spin.transform().setRotationZ(30);
  auto& s = spin.addComponent<SpriteRenderer>();
  s.sprite = "box_2";
  s.color = Color{1, 0.6f, 0.6f, 1};
  s.size = {0.45f, 0.45f};
  // Sprites made by the helper keep order 0. This one reaches over the lower edge of enemy_rock_4
  // (0.75 - 0.4 = 0.35), so the higher order decides which is in front.
  s.sortingOrder = 5;
  GameObject& pop = e.createObject("damage");
  pop.transform().setPosition({-2.75f, 0.1f, 0});
  auto& wt = pop.addComponent<WorldText>();
  wt.text = "-128";
  wt.fontSize = 0.3f;
  wt.color = Color::rgba8(255, 90, 90);
}

void buildUi(Engine& e) {
  GameObject& root = e.createObject("GalleryCanvas");
  root.addComponent<Canvas>();
  // With the origin in the centre, y runs from -640 to 640; the title at 600, 60 high, ends 10
  // units below the top edge.
  root.addComponent<RectTransform>().size = {720, 1280};
  Transform& c = root.transform();

  label(e, "title", c, {0, 600}, {700, 60}, "UI Gallery · 界面一览", 36);

  // Bars: a dark track with a horizontal fill, and a radial timer.
  const Vec2 bar = GalleryScene::kBarPos;
  const Vec2 barSize{GalleryScene::kBarWidth, GalleryScene::kBarHeight};
  image(e, "barTrack", c, bar, barSize, "ui_bar", Color::rgba8(20, 24, 36));
  image(e, "barFill", c, bar, barSize, "ui_bar", Color::rgba8(70, 210, 90)).fillMethod = FillMethod::Horizontal;
  // Looked up by the name given just above, so the two strings must change together.
  e.findObject("barFill")->getComponent<Image>()->setFillAmount(GalleryScene::kBarFill);
  // The caption is a literal: a new kBarFill needs a new text here too.
  label(e, "barText", c, bar, barSize, "60%", 24);
  image(e, "radialTrack", c, GalleryScene::kRadialPos, {120, 120}, "ui_round", Color::rgba8(20, 24, 36));
  Image& radial = image(e, "radialFill", c, GalleryScene::kRadialPos, {120, 120}, "ui_round", Color::rgba8(255, 190, 40));
  radial.fillMethod = FillMethod::Radial360;
  radial.setFillAmount(0.75f);
  // Beside the timer: on the timer a dark label would vanish on the dark segment.
  label(e, "radialText", c, GalleryScene::kRadialPos + GalleryScene::kRadialTextOffset, {80, 40}, "45s", 28);

  Button& play = button(e, "btnEnabled", c, GalleryScene::kEnabledButtonPos, "Play 开始", Color::rgba8(255, 200, 60), true);
  Button& locked = button(e, "btnDisabled", c, GalleryScene::kDisabledButtonPos, "Locked 锁定", Color::rgba8(255, 200, 60), false);
  // Play unlocks and locks the other button, so both states can be tried by hand.
  WeakRef<Button> other(&locked);
  // The listener stays with the play button after this function returns, so it holds weak
  // references and tests them on each click. If the other button or its caption is gone, the click
  // does nothing.
  WeakRef<Text> otherLabel(locked.gameObject().findChild("Text")->getComponent<Text>());
  play.addListener([other, otherLabel] {
    if (!other || !otherLabel) return;
    other->interactable = !other->interactable;
    otherLabel->text = other->interactable ? "Unlocked 解锁" : "Locked 锁定";
    logInfo("gallery: play clicked; the other button is now {}", other->interactable ? "enabled" : "disabled");
  });
  locked.addListener([] { logInfo("gallery: the unlocked button was clicked"); });

  Image& fieldBg = image(e, "input", c, GalleryScene::kInputPos, {520, 80}, "ui_field", Color::white());
  auto& field = fieldBg.gameObject().addComponent<InputField>();
  field.placeholder = "Type here 输入文字";
  field.characterLimit = 24;
  // Both texts start empty and are children of the field's background; the hint's wording is set
  // on the InputField, not here. Wrapping is off so that long input does not break onto a second
  // line in a field 80 high.
  Text& typed = label(e, "Text", fieldBg.transform(), {0, 0}, {480, 80}, "", 30, kInk, TextAlign::Left);
  typed.wrap = false;
  Text& hint = label(e, "Placeholder", fieldBg.transform(), {0, 0}, {480, 80}, "", 30,
                     Color::rgba8(120, 120, 130), TextAlign::Left);
  hint.wrap = false;

  label(e, "english", c, GalleryScene::kEnglishPos, {340, 60}, "Merge turrets to win!", 28);
  label(e, "chinese", c, GalleryScene::kChinesePos, {340, 60}, "合并炮塔赢得胜利！", 28);
  label(e, "wrapped", c, {0, -515}, {680, 60},
        "Long texts wrap inside their box; a missing glyph shows as a box: \xF0\x9D\x84\x9E 长文本会自动换行。", 20,
        Color::rgba8(200, 210, 230), TextAlign::Left);

  // A faded group of icons (canvas-group alpha 0.5).
  GameObject& faded = element(e, "faded", c, {-200, -600}, {260, 70});
  faded.addComponent<CanvasGroup>().alpha = 0.5f;
  const char* icons[] = {"coin", "diamond", "icon_settings", "star"};
  // Centres fall at -96, -32, 32 and 96, symmetrical about the group's origin, with 8 units
  // between icons 56 wide. The icons stay fully opaque white; the fading comes from their parent's
  // CanvasGroup.
  for (int i = 0; i < 4; ++i) image(e, icons[i], faded.transform(), {-96.0f + i * 64, 0}, {56, 56}, icons[i], Color::white());
}

}  // namespace

void GalleryScene::build(Engine& engine) {
  buildWorld(engine);
  buildUi(engine);
  // A panel that does not open costs only a warning; the rest of the gallery is already built.
  if (!engine.subsystem<PanelManager>().open<GalleryPanel>()) logWarn("gallery: the sample panel did not open");
}

}  // namespace engine
