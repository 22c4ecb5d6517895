#pragma once
// Draws an engine's scene as it stands: the world through the camera (sprites
// and world texts by sorting order), then every canvas on top (images with
// their fills, texts, input fields with their caret, disabled buttons greyed,
// canvas-group alpha), into the logical view letterboxed in the renderer's
// output. It reads the scene model only; nothing in the scene knows about it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/UiDrawOrder.h"
#include "engine/math/Vec.h"
#include "engine/view/Letterbox.h"
#include "engine/view/WorldDrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Engine;
class FontCache;
class Image;
class InputField;
class LabelCache;
class SpriteTextures;
class Text;

class SceneRenderer {
 public:
  struct Stats {
    int sprites = 0;
    int images = 0;
    int labels = 0;
  };

  static constexpr Color kBackground = Color::rgba8(34, 44, 66);
  static constexpr Color kBars = Color::rgba8(0, 0, 0);
  // Multiplies the look of a button that cannot be pressed.
  static Color disabledTint(Color c);

  SceneRenderer(SDL_Renderer* renderer, FontCache& fonts);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void render(Engine& engine);

  LabelCache& labels() { return *labels_; }
  SpriteTextures& sprites() { return *sprites_; }
  const Stats& lastFrame() const { return stats_; }
  const Letterbox& letterbox() const { return lb_; }

 private:
  uint64_t releaseRequests_ = 0;  // the RenderCache requests already answered
  void drawWorld(Engine& engine);
  void drawUi(Engine& engine);
  void drawImage(const UiDrawOrder::Node& node, const Image& image, bool disabled);
  void drawText(const UiDrawOrder::Node& node, const Text& text, const std::string& shown, bool caret);
  // A field built without label children: `shown` is its text or, when `empty`, its placeholder.
  void drawFieldWithoutLabel(const UiDrawOrder::Node& node, const std::string& shown, bool empty, bool caret);
  void drawCaret(float x, float top, float height, Color c);
  void drawNineSlice(SDL_Texture* tex, int tw, int th, int border, float left, float top, float w, float h);
  void fillRadial(SDL_Texture* tex, float left, float top, float w, float h, float amount, bool clockwise, Color c);
  void setTint(SDL_Texture* tex, Color c);

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  std::unique_ptr<LabelCache> labels_;
  std::unique_ptr<SpriteTextures> sprites_;
  Letterbox lb_;
  Stats stats_;
  std::vector<UiDrawOrder::Node> nodes_;
  std::vector<WorldDrawList::Item> worldItems_;
  bool caretOn_ = true;
};

}  // namespace engine
