/*
 * Draws one frame of a scene through SDL: the bars and background, then world items, then UI nodes
 * in the order they were collected. render fits the letterbox first, because the later steps use
 * lb_ to turn scene units into window pixels. Textures come from the label and sprite caches and
 * are tinted just before they are drawn. Labels looked up during the frame count as used, so the
 * cache is trimmed only after all drawing is done.
 */
#include "engine/platform/sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/UiEventSystem.h"
#include "engine/platform/sdl/FontCache.h"
#include "engine/platform/sdl/LabelCache.h"
#include "engine/platform/sdl/SpriteTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "engine/view/Camera.h"
#include "engine/view/RenderCache.h"
#include "engine/view/Screen.h"
#include "engine/view/WorldDrawList.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Clamps before scaling, so a value outside 0 to 1 cannot wrap around in the byte: 1.2 gives 255
// and 0.5 gives 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

struct WindowRect {
  float left, top, w, h;
};

// Canvas y grows upwards and window y downwards, so the rectangle's top left corner is at y + h on
// the canvas. Sizes only need the scale.
WindowRect toWindow(const Letterbox& lb, const Rect& r) {
  const Vec2 tl = lb.canvasToWindow({r.x, r.y + r.h});
  return {tl.x, tl.y, r.w * lb.scale(), r.h * lb.scale()};
}

// Tests against the letterboxed view, not the whole window. A rectangle that just touches the edge
// still counts as visible.
bool offscreen(const Letterbox& lb, float x, float y, float w, float h) {
  return x + w < lb.offsetX() || y + h < lb.offsetY() || x > lb.offsetX() + lb.viewWidth() ||
         y > lb.offsetY() + lb.viewHeight();
}

// Looks at the direct parent only; a text nested deeper is treated as ordinary text.
InputField* fieldOfLabel(const GameObject& go) {
  Transform* p = go.transform().parent();
  return p ? p->gameObject().getComponent<InputField>() : nullptr;
}

}  // namespace

// Pulls each channel 85% of the way to the colour's luminance, then darkens it to 60%. Pure red
// has grey 0.3, so it becomes about (0.243, 0.153, 0.153), and alpha 1 becomes 0.9.
Color SceneRenderer::disabledTint(Color c) {
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  auto mix = [grey](float v) { return (v * 0.15f + grey * 0.85f) * 0.6f; };
  return {mix(c.r), mix(c.g), mix(c.b), c.a * 0.9f};
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontCache& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      labels_(std::make_unique<LabelCache>(renderer, fonts)),
      sprites_(std::make_unique<SpriteTextures>(renderer, fonts)) {}

SceneRenderer::~SceneRenderer() = default;

// The modulation stays on the texture, and cached textures are shared between items, so it has to
// be set again before every draw that relies on it.
void SceneRenderer::setTint(SDL_Texture* tex, Color c) {
  SDL_SetTextureColorMod(tex, byte(c.r), byte(c.g), byte(c.b));
  SDL_SetTextureAlphaMod(tex, byte(c.a));
}

void SceneRenderer::render(Engine& engine) {
  stats_ = {};
  int w = 0, h = 0;
  // Read again each frame, so a resized output gets a new letterbox without any notification.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  lb_ = Letterbox::fit(w, h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, byte(kBars.r), byte(kBars.g), byte(kBars.b), 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect view{static_cast<int>(std::lround(lb_.offsetX())), static_cast<int>(std::lround(lb_.offsetY())),
                      static_cast<int>(std::lround(lb_.viewWidth())), static_cast<int>(std::lround(lb_.viewHeight()))};
  SDL_SetRenderDrawColor(renderer_, byte(kBackground.r), byte(kBackground.g), byte(kBackground.b), 255);
  SDL_RenderFillRect(renderer_, &view);
  // Clipping to the view keeps items that are partly outside it from being painted over the bars.
  SDL_RenderSetClipRect(renderer_, &view);
  // The caret shows for the first half of each second. Unscaled time keeps it independent of the
  // time scale.
  caretOn_ = std::fmod(engine.clock().unscaledTime(), 1.0) < 0.5;
  drawWorld(engine);
  drawUi(engine);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Compares a running count with the last one answered, so several requests between two frames
  // cost one release. This must come before endFrame: releaseUnused spares what was drawn since
  // the last endFrame, and after a new one this frame's labels would no longer qualify.
  if (const uint64_t asked = engine.subsystem<RenderCache>().requests(); asked != releaseRequests_) {
    releaseRequests_ = asked;
    labels_->releaseUnused();
  }
  labels_->endFrame();
}

// Sprites and texts share one list, so they overlap in list order. An item without a sprite is
// taken to hold a text.
void SceneRenderer::drawWorld(Engine& engine) {
  engine.subsystem<WorldDrawList>().collect(worldItems_);

  const Camera& cam = engine.subsystem<Camera>();
  // Window pixels per world unit: the camera's own factor times the letterbox scale.
  const float ppu = cam.pixelsPerUnit() * lb_.scale();
  for (const WorldDrawList::Item& it : worldItems_) {
    Transform& tr = it.sprite ? it.sprite->transform() : it.text->transform();
    const Vec3 p = tr.position();
    const Vec2 c = lb_.screenToWindow(cam.worldToScreen(p.xy()));
    const Vec3 sc = tr.lossyScale();
    if (it.sprite) {
      const SpriteRenderer& s = *it.sprite;
      if (s.sprite.empty() || s.color.a <= 0) continue;
      const float w = s.size.x * std::fabs(sc.x) * ppu, h = s.size.y * std::fabs(sc.y) * ppu;
      // Skipping here also avoids the texture lookup for sprites out of view.
      if (w <= 0 || h <= 0 || offscreen(lb_, c.x - w / 2, c.y - h / 2, w, h)) continue;
      SDL_Texture* tex = sprites_->texture(s.sprite);
      if (!tex) continue;
      int flip = SDL_FLIP_NONE;
      // A negative x scale and flipX cancel each other out, so the sprite is mirrored only when
      // exactly one of them applies.
      if ((sc.x < 0) != s.flipX && sprites_->mirrorable(s.sprite)) flip |= SDL_FLIP_HORIZONTAL;
      if (sc.y < 0) flip |= SDL_FLIP_VERTICAL;
      setTint(tex, s.color);
      const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
      // SDL turns clockwise for positive angles, hence the minus. The null centre means rotation
      // about the middle of dst.
      SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -tr.rotationZ(), nullptr, static_cast<SDL_RendererFlip>(flip));
      ++stats_.sprites;
    } else {
      const WorldText& t = *it.text;
      // The scale goes into the font size, so the glyphs are rendered at their final size and
      // copied unstretched. A changing scale or zoom therefore asks for a new label at each new
      // pixel size.
      const int px = static_cast<int>(std::lround(t.fontSize * std::fabs(sc.y) * ppu));
      const LabelCache::Label* l = labels_->get(t.text, px, true, 0, TextAlign::Center);
      if (!l || !l->texture) continue;
      setTint(l->texture, t.color);
      const SDL_FRect dst{c.x - l->width / 2.0f, c.y - l->height / 2.0f, static_cast<float>(l->width),
                          static_cast<float>(l->height)};
      SDL_RenderCopyF(renderer_, l->texture, nullptr, &dst);
      ++stats_.labels;
    }
  }
}

// Draws node by node, with a node's images beneath its texts. An input field draws its content
// through a child named "Text" if it has one, otherwise directly.
void SceneRenderer::drawUi(Engine& engine) {
  UiDrawOrder::collect(engine, nodes_);
  const UiEventSystem& ui = engine.subsystem<UiEventSystem>();
  const InputField* focused = ui.focusedField();
  // What a field shows: its text, then (while focused) what the input method is composing.
  auto shownText = [&](const InputField& f) {
    std::string s = f.displayText();
    // The composition is raw text, so a password field leaves it out rather than show it unmasked.
    if (&f == focused && f.contentType != InputContentType::Password) s += ui.composition();
    return s;
  };
  // Based on the shown text, so the placeholder gives way as soon as composing starts, before
  // anything is committed.
  auto showsPlaceholder = [&](const InputField& f) { return shownText(f).empty(); };
  for (const UiDrawOrder::Node& node : nodes_) {
    if (node.alpha <= 0) continue;
    GameObject& go = *node.object;
    const Button* button = go.getComponent<Button>();
    // Any one of three things greys the button: its own state, the node's interactable flag or
    // drawnDisabled. Only the object's images are greyed, not its texts.
    const bool disabled = button && (!button->isInteractable() || !node.interactable || button->drawnDisabled);
    for (Image* img : go.getComponents<Image>()) drawImage(node, *img, disabled);
    InputField* field = go.getComponent<InputField>();
    if (field && !go.findChild("Text"))
      drawFieldWithoutLabel(node, showsPlaceholder(*field) ? field->placeholder : shownText(*field),
                            showsPlaceholder(*field), field == focused);
    for (Text* t : go.getComponents<Text>()) {
      InputField* owner = fieldOfLabel(go);
      // The label supplies font, colour and alignment, while the words come from the field; the
      // label's own text is not used here.
      if (owner && go.name() == "Text") {
        drawText(node, *t, shownText(*owner), owner == focused);
      } else if (owner && go.name() == "Placeholder") {
        // The child's own text wins over the field's placeholder string.
        if (showsPlaceholder(*owner)) drawText(node, *t, t->text.empty() ? owner->placeholder : t->text, false);
      } else {
        drawText(node, *t, t->text, false);
      }
    }
  }
}

void SceneRenderer::drawImage(const UiDrawOrder::Node& node, const Image& image, bool disabled) {
  Color c = image.color;
  if (disabled) c = disabledTint(c);
  c.a *= node.alpha;
  if (c.a <= 0) return;
  const WindowRect r = toWindow(lb_, node.rect->canvasRect());
  if (r.w <= 0 || r.h <= 0 || offscreen(lb_, r.left, r.top, r.w, r.h)) return;
  // An image without a sprite uses the white texture, which the tint turns into a plain coloured
  // rectangle.
  SDL_Texture* tex = image.sprite.empty() ? sprites_->white() : sprites_->texture(image.sprite);
  if (!tex) return;
  const bool plain = tex == sprites_->white();
  int tw = 1, th = 1;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  setTint(tex, c);
  const float f = image.fillAmount();
  ++stats_.images;
  switch (image.fillMethod) {
    case FillMethod::None: {
      const SDL_FRect dst{r.left, r.top, r.w, r.h};
      const float rot = node.object->transform().rotationZ();
      // Nine-slicing is used only for unrotated images; with a rotation the whole texture is
      // stretched over the rectangle.
      const int border = plain ? 0 : sprites_->border(image.sprite);
      if (rot == 0 && border > 0) {
        drawNineSlice(tex, tw, th, border, r.left, r.top, r.w, r.h);
      } else if (rot != 0) {
        const Vec2 pv = node.rect->pivot;
        // The pivot's y is measured from the bottom, SDL's centre from the top of dst. Pivot (0.5,
        // 0) on a 200 x 100 image gives (100, 100), the middle of the bottom edge.
        const SDL_FPoint centre{pv.x * r.w, (1 - pv.y) * r.h};
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -rot, &centre, SDL_FLIP_NONE);
      } else {
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
      }
      break;
    }
    case FillMethod::Horizontal: {
      if (f <= 0) return;
      const SDL_FRect dst{r.left, r.top, r.w * f, r.h};
      // Crops the source by the same share as the target, so the picture is uncovered rather than
      // squeezed: at 0.25, a 64-texel texture on a 200-pixel bar shows 16 texels in 50 pixels. At
      // least one texel is kept, as a tiny fill would round to an empty source.
      const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * f))), th};
      SDL_RenderCopyF(renderer_, tex, plain ? nullptr : &src, &dst);
      break;
    }
    case FillMethod::Vertical: {
      if (f <= 0) return;
      // Fills from the bottom up: with height 100 and fill 0.3 the target starts 70 below the top
      // and is 30 high. The source is likewise the lowest part of the texture.
      const SDL_FRect dst{r.left, r.top + r.h * (1 - f), r.w, r.h * f};
      const int sh = std::max(1, static_cast<int>(std::lround(th * f)));
      const SDL_Rect src{0, th - sh, tw, sh};
      SDL_RenderCopyF(renderer_, tex, plain ? nullptr : &src, &dst);
      break;
    }
    case FillMethod::Radial360:
      fillRadial(tex, r.left, r.top, r.w, r.h, f, image.fillClockwise, c);
      break;
  }
}

// Corners drawn at their own size (scaled with the view), edges stretched one
// way, the middle both ways; a rectangle smaller than two borders shrinks them.
void SceneRenderer::drawNineSlice(SDL_Texture* tex, int tw, int th, int border, float left, float top, float w,
                                  float h) {
  // Half the texture is the limit, so the source cuts never cross.
  const int b = std::min({border, tw / 2, th / 2});
  // Half the target is the limit here: a border of 20 at scale 1 on a width of 30 shrinks to 15,
  // leaving a middle column of zero width that the loop skips.
  const float d = std::min({b * lb_.scale(), w / 2, h / 2});
  // Four cuts bound three bands on each axis: a 100-texel width with border 20 is cut at 0, 20, 80
  // and 100.
  const int sx[4] = {0, b, tw - b, tw};
  const int sy[4] = {0, b, th - b, th};
  const float dx[4] = {left, left + d, left + w - d, left + w};
  const float dy[4] = {top, top + d, top + h - d, top + h};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
      SDL_RenderCopyF(renderer_, tex, &src, &dst);
    }
}

// A pie from 12 o'clock: a fan of triangles from the centre to the rectangle's
// edge, with a vertex at every corner the sweep passes so the edges stay straight.
void SceneRenderer::fillRadial(SDL_Texture* tex, float left, float top, float w, float h, float amount,
                               bool clockwise, Color c) {
  if (amount <= 0) return;
  const float hw = w / 2, hh = h / 2, sweep = amount * 2 * kPi;
  // The angle from 12 o'clock to the first corner: 45 degrees for a square, about 63 for 200 x
  // 100. The other three corners follow by symmetry.
  const float corner = std::atan2(hw, hh);
  std::vector<float> angles{0};
  // The corners are listed by rising angle, and the fan needs that order. Half a square yields 0,
  // 45, 135 and 180 degrees, thus three triangles.
  for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
    if (a < sweep) angles.push_back(a);
  angles.push_back(sweep);
  const SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  // The tint travels in the vertices here, so the modulation set by drawImage goes back to
  // neutral.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  std::vector<SDL_Vertex> v;
  v.push_back({{left + hw, top + hh}, col, {0.5f, 0.5f}});
  for (float a : angles) {
    const float dx = (clockwise ? 1 : -1) * std::sin(a), dy = std::cos(a);  // y up
    // The distance along the ray to the nearer of the vertical and horizontal edges. For half
    // sizes of 50 at 45 degrees it is about 70.7, which lands on the corner (50, 50). The large
    // value stands for an edge the ray runs parallel to.
    const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                             std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
    const float px = dx * t, py = dy * t;
    v.push_back({{left + hw + px, top + hh - py}, col, {0.5f + px / w, 0.5f - py / h}});
  }
  std::vector<int> idx;
  // Vertex 0 is the centre, and each triangle joins it to two neighbouring edge points: (0, 1, 2),
  // (0, 2, 3) and so on.
  for (size_t i = 1; i + 1 < v.size(); ++i) idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void SceneRenderer::drawText(const UiDrawOrder::Node& node, const Text& text, const std::string& shown, bool caret) {
  Color c = text.color;
  c.a *= node.alpha;
  if (c.a <= 0) return;
  const WindowRect r = toWindow(lb_, node.rect->canvasRect());
  const int px = static_cast<int>(std::lround(text.fontSize * lb_.scale()));
  // A wrap width of 0 means a single line, so a wrapping text in a very narrow rectangle uses 1
  // instead.
  const int wrap = text.wrap ? std::max(1, static_cast<int>(std::lround(r.w))) : 0;
  const LabelCache::Label* l = labels_->get(shown, px, text.bold, wrap, text.align);
  // An empty text has no label but may still need a caret, so x gets a starting place first: the
  // left edge for left-aligned text, the middle for centred.
  float x = text.align == TextAlign::Left ? r.left : r.left + r.w / 2;
  if (l && l->texture) {
    const float lw = static_cast<float>(l->width), lh = static_cast<float>(l->height);
    x = text.align == TextAlign::Left ? r.left : text.align == TextAlign::Right ? r.left + r.w - lw : r.left + (r.w - lw) / 2;
    setTint(l->texture, c);
    const SDL_FRect dst{x, r.top + (r.h - lh) / 2, lw, lh};
    SDL_RenderCopyF(renderer_, l->texture, nullptr, &dst);
    ++stats_.labels;
    // Moves to the label's right end, where the caret follows the last character.
    x += lw;
  }
  if (caret) drawCaret(x + 1, r.top + (r.h - px * 1.2f) / 2, px * 1.2f, c);
}

void SceneRenderer::drawFieldWithoutLabel(const UiDrawOrder::Node& node, const std::string& shown, bool empty,
                                          bool caret) {
  const WindowRect r = toWindow(lb_, node.rect->canvasRect());
  // There is no Text child to give a font size, so it is 45% of the field's height: a height of 80
  // at scale 1 gives 36 pixels.
  const int px = static_cast<int>(std::lround(node.rect->canvasRect().h * 0.45f * lb_.scale()));
  const float inset = 14 * lb_.scale();
  Color c = empty ? Color{0.5f, 0.5f, 0.55f, 1} : Color{0.1f, 0.1f, 0.12f, 1};
  c.a *= node.alpha;
  float x = r.left + inset;
  if (const LabelCache::Label* l = labels_->get(shown, px, false, 0, TextAlign::Left); l && l->texture) {
    setTint(l->texture, c);
    const SDL_FRect dst{x, r.top + (r.h - l->height) / 2, static_cast<float>(l->width), static_cast<float>(l->height)};
    SDL_RenderCopyF(renderer_, l->texture, nullptr, &dst);
    ++stats_.labels;
    // A placeholder does not move x, so the caret stays at the start, where typing will begin.
    if (!empty) x += static_cast<float>(l->width);
  }
  if (caret) drawCaret(x + 1, r.top + (r.h - px * 1.2f) / 2, px * 1.2f, Color{0.1f, 0.1f, 0.12f, node.alpha});
}

void SceneRenderer::drawCaret(float x, float top, float height, Color c) {
  if (!caretOn_) return;
  SDL_Texture* white = sprites_->white();
  if (!white) return;
  setTint(white, c);
  // The width scales with the view but stays at least 2 pixels: scale 0.5 would give 1.5.
  const SDL_FRect dst{x, top, std::max(2.0f, 3 * lb_.scale()), height};
  SDL_RenderCopyF(renderer_, white, nullptr, &dst);
}

}  // namespace engine
