// The gallery drawn by the software renderer: pixels sampled where the layout
// puts bars, timers, buttons and texts (no golden images, so font hinting does
// not matter), letterbox bars, the label cache's reuse, and PNG output.
#include <gtest/gtest.h>

// The platform library keeps SDL private; its headers are reached by their installed path.
#include <SDL2/SDL_ttf.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/platform/GalleryScene.h"
#include "engine/platform/sdl/FontCache.h"
#include "engine/platform/sdl/FontLocator.h"
#include "engine/platform/sdl/LabelCache.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SceneRenderer.h"
#include "engine/platform/sdl/ShapeRasterizer.h"
#include "engine/platform/sdl/SpriteCatalogue.h"
#include "engine/platform/sdl/SpriteTextures.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "engine/input/UiEventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// The plain mean of the three channels, ignoring alpha: pure green counts as 0.33, not as bright.
float brightness(Color c) { return (c.r + c.g + c.b) / 3; }

// Loads the gallery, steps it once and renders one frame at 720 x 1280, the size at which a canvas
// unit is one pixel. The helpers read the pixels of the last render, so a test that changes the
// scene must render again before it samples.
class GalleryRender : public testing::Test {
 protected:
  Engine engine;
  std::unique_ptr<OffscreenRenderer> out;

  void SetUp() override {
    engine.scenes().addScene(0, GalleryScene::kName, GalleryScene::build);
    ASSERT_TRUE(engine.scenes().loadScene(GalleryScene::kName));
    engine.step(1.0 / 60);
    out = std::make_unique<OffscreenRenderer>(720, 1280);
    ASSERT_TRUE(out->ok()) << out->error();
    out->render(engine);
  }

  // A canvas position as a pixel of the 720 x 1280 output.
  Color at(Vec2 canvas) const {
    // The canvas has its origin in the centre with y up, the image at the top left with y down.
    // Canvas {100, -200} becomes pixel (460, 840).
    return out->pixel(static_cast<int>(canvas.x + 360), static_cast<int>(640 - canvas.y));
  }
  // How many pixels of a canvas rectangle (centre, size) are near white.
  int brightPixels(Vec2 centre, Vec2 size) const {
    // The far edges are excluded, so an {80, 40} box around a whole-numbered centre takes 3200
    // samples.
    int n = 0;
    for (int y = static_cast<int>(centre.y - size.y / 2); y < centre.y + size.y / 2; ++y)
      for (int x = static_cast<int>(centre.x - size.x / 2); x < centre.x + size.x / 2; ++x)
        if (brightness(at({static_cast<float>(x), static_cast<float>(y)})) > 0.8f) ++n;
    return n;
  }
};

TEST_F(GalleryRender, FillsShowTheirAmount) {
  const Vec2 bar = GalleryScene::kBarPos;
  const float left = bar.x - GalleryScene::kBarWidth / 2;
  const float fillEnd = left + GalleryScene::kBarWidth * GalleryScene::kBarFill;
  const Color filled = at({left + 30, bar.y}), empty = at({fillEnd + 40, bar.y});
  EXPECT_GT(filled.g, 0.6f) << "the filled part of the bar is green";
  EXPECT_LT(filled.r, 0.5f);
  EXPECT_LT(brightness(empty), 0.2f) << "the rest shows the dark track";
  // Samples 8 pixels to either side of the computed end pin the edge of the fill while leaving
  // room for a softened border.
  EXPECT_GT(at({fillEnd - 8, bar.y}).g, 0.6f);
  EXPECT_LT(at({fillEnd + 8, bar.y}).g, 0.3f);

  // 75 % clockwise from twelve o'clock: only the top-left quarter is empty.
  const Vec2 r = GalleryScene::kRadialPos;
  // With y up these are the top-right, bottom-right and bottom-left quarters, the first three in
  // clockwise order.
  for (Vec2 d : {Vec2{30, 30}, Vec2{30, -30}, Vec2{-30, -30}}) {
    const Color c = at(r + d);
    EXPECT_GT(c.r, 0.8f) << d.x << "," << d.y;
    EXPECT_GT(c.g, 0.55f) << d.x << "," << d.y;
  }
  EXPECT_LT(brightness(at(r + Vec2{-30, 30})), 0.2f);
}

TEST_F(GalleryRender, TheTimersTimeReadsLightOnDark) {
  const Vec2 text = GalleryScene::kRadialPos + GalleryScene::kRadialTextOffset;
  EXPECT_GT(brightPixels(text, {80, 40}), 40) << "the figure is drawn light";
  int dark = 0;
  // Adds one for each dark sample along a row 19 units above the text's centre. The loop takes 80
  // steps, so the expected 80 means not a single light pixel.
  for (float x = text.x - 40; x < text.x + 40; ++x) dark += brightness(at({x, text.y + 19})) < 0.25f;
  EXPECT_EQ(dark, 80) << "on a dark ground, clear of the timer's yellow";
}

TEST_F(GalleryRender, ADisabledButtonLooksDisabled) {
  // An offset from the button's centre to a point 16 in from the left side and 12 below the top,
  // away from the middle where a caption would disturb the colour.
  const Vec2 edge{-GalleryScene::kButtonSize.x / 2 + 16, GalleryScene::kButtonSize.y / 2 - 12};
  const Color on = at(GalleryScene::kEnabledButtonPos + edge);
  const Color off = at(GalleryScene::kDisabledButtonPos + edge);
  // Yellow is high in red and low in blue, so the difference measures how much colour is left; in
  // a grey the channels are nearly equal and it drops towards zero.
  EXPECT_GT(on.r - on.b, 0.5f) << "the enabled button keeps its yellow";
  EXPECT_LT(off.r - off.b, 0.15f) << "the disabled one is greyed";
  EXPECT_LT(brightness(off), brightness(on));
}

TEST_F(GalleryRender, TextsAppearInTheirBoxes) {
  const Vec2 box{320, 50};
  EXPECT_GT(brightPixels(GalleryScene::kEnglishPos, box), 150);
  EXPECT_GT(brightPixels(GalleryScene::kChinesePos, box), 150);
  // Between the two labels there is only background.
  EXPECT_EQ(brightPixels({0, GalleryScene::kEnglishPos.y}, {10, 50}), 0);
  // The empty input field shows its placeholder, grey on white.
  int grey = 0;
  for (int x = -240; x < 0; ++x) {
    const Color c = at({static_cast<float>(x), GalleryScene::kInputPos.y});
    if (brightness(c) < 0.7f) ++grey;
  }
  EXPECT_GT(grey, 10);
  // An exact count of sprites drawn in the whole frame, so a change to what the gallery shows can
  // require a new number here.
  EXPECT_EQ(out->scene().lastFrame().sprites, 44);
}

TEST_F(GalleryRender, TypedAndComposedTextShowInTheFocusedField) {
  // The 0.3 limit separates dark typed glyphs from the paler placeholder, which the previous test
  // counts with a limit of 0.7.
  auto darkPixels = [&] {
    int n = 0;
    for (int x = -240; x < 240; ++x)
      for (int y = -20; y < 20; ++y)
        if (brightness(at({static_cast<float>(x), GalleryScene::kInputPos.y + y})) < 0.3f) ++n;
    return n;
  };
  EXPECT_LT(darkPixels(), 20) << "only the grey placeholder";
  InputField* field = engine.findObject("input")->getComponent<InputField>();
  UiEventSystem& ui = engine.subsystem<UiEventSystem>();
  ui.focus(field);
  ui.setComposition("hebing");
  // The sampled pixels belong to the last render, so both the composition and the committed text
  // need a new one before counting.
  out->render(engine);
  const int composed = darkPixels();
  EXPECT_GT(composed, 300) << "the composition shows before it is committed (the caret alone is ~100)";
  // Commits real text; until now the composition was held by the event system and not by the
  // field.
  ui.typeText("合并");
  out->render(engine);
  EXPECT_EQ(field->text(), "合并");
  EXPECT_GT(darkPixels(), 300);
}

// The image rows of a PNG with one IDAT chunk written by our writer
// (8-bit RGBA, filters "none" and "up" only), undone into plain pixels.
std::vector<unsigned char> decodePng(const std::vector<unsigned char>& bytes, int width, int height) {
  auto be32 = [&](size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
  };
  std::vector<unsigned char> idat;
  // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
  // 4-byte checksum, hence the step of 12 + n: a 13-byte IHDR at 8 leads to the next chunk at 33.
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const uint32_t n = be32(at);
    if (std::string(bytes.begin() + static_cast<ptrdiff_t>(at + 4), bytes.begin() + static_cast<ptrdiff_t>(at + 8)) == "IDAT")
      idat.insert(idat.end(), bytes.begin() + static_cast<ptrdiff_t>(at + 8),
                  bytes.begin() + static_cast<ptrdiff_t>(at + 8 + n));
    at += 12 + n;
  }
  const size_t row = static_cast<size_t>(width) * 4;
  // Each row carries one filter byte before its pixels: at width 720 that is 2881 bytes a row.
  std::vector<unsigned char> raw((row + 1) * static_cast<size_t>(height));
  uLongf size = raw.size();
  // Failure is reported as an empty vector, which the caller catches by comparing sizes.
  if (uncompress(raw.data(), &size, idat.data(), idat.size()) != Z_OK || size != raw.size()) return {};
  std::vector<unsigned char> px(row * static_cast<size_t>(height));
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    const unsigned char filter = raw[y * (row + 1)];
    if (filter != 0 && filter != 2) return {};
    for (size_t i = 0; i < row; ++i) {
      // The row above must already be decoded, so rows are undone from top to bottom. Above the
      // first row PNG counts zeros.
      const unsigned char up = filter == 2 && y > 0 ? px[(y - 1) * row + i] : 0;
      // The sum wraps at 256 as PNG filters require: 200 + 100 gives 44.
      px[y * row + i] = static_cast<unsigned char>(raw[y * (row + 1) + 1 + i] + up);
    }
  }
  return px;
}

TEST_F(GalleryRender, ThePngIsTheFrame) {
  const auto path = std::filesystem::temp_directory_path() / ("tm_gallery_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(out->savePng(path.string()));
  std::ifstream in(path, std::ios::binary);
  // The empty braces make a default iterator, which marks the end of the stream.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // Removed before the checks on its contents, so a failing one leaves no file behind.
  std::filesystem::remove(path);
  // The signature and the whole IHDR chunk take 8 + 25 = 33 bytes, so the indexes up to 23 used
  // below are in range.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_LT(bytes.size(), 720u * 1280 * 4) << "deflated, smaller than the raw pixels";
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
  // IHDR width and height, big-endian.
  EXPECT_EQ((bytes[16] << 8 | bytes[17]) << 16 | (bytes[18] << 8 | bytes[19]), 720);
  EXPECT_EQ((bytes[20] << 8 | bytes[21]) << 16 | (bytes[22] << 8 | bytes[23]), 1280);

  const auto px = out->pixelsRgba();
  std::set<uint32_t> colours;
  // Packs red, green and blue into one number and leaves out alpha, so the set counts distinct
  // colours only.
  for (size_t i = 0; i < px.size(); i += 4) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
  EXPECT_GT(colours.size(), 200u) << "a picture, not a blank frame";
  const std::vector<unsigned char> decoded = decodePng(bytes, 720, 1280);
  // Has to stop the test on a mismatch, because std::equal below reads as many bytes from px as
  // decoded holds.
  ASSERT_EQ(decoded.size(), px.size());
  EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), px.begin())) << "the file holds the frame's pixels";
}

TEST_F(GalleryRender, RenderingTheSameFrameAgainRendersNoLabel) {
  LabelCache& labels = out->scene().labels();
  EXPECT_GT(labels.renders(), 10u);
  // Clears the counts but not the stored labels, which is why the next frame can consist of hits
  // alone.
  labels.resetCounters();
  out->render(engine);
  EXPECT_EQ(labels.renders(), 0u);
  EXPECT_GT(labels.hits(), 10u);

  // A changed text costs one render; a changed colour costs none.
  Text* english = engine.findObject("english")->getComponent<Text>();
  english->text = "Merge more turrets!";
  engine.findObject("chinese")->getComponent<Text>()->color = Color::rgba8(255, 0, 0);
  labels.resetCounters();
  out->render(engine);
  EXPECT_EQ(labels.renders(), 1u);
  // The counters are not reset here, so a total still at 1 proves that the new label was stored
  // and reused.
  out->render(engine);
  EXPECT_EQ(labels.renders(), 1u);

}

TEST_F(GalleryRender, LabelsThatStayOffScreenAreLetGo) {
  // Has a label cache of its own, so the fixture's earlier render does not affect the count.
  OffscreenRenderer small(90, 160);  // same scene, cheaper frames
  small.render(engine);
  LabelCache& labels = small.scene().labels();
  const size_t before = labels.size();
  engine.findObject("english")->setActive(false);
  // Runs one time fewer than kKeepFrames: if that were 3, two frames would pass here and the
  // render after the check would be the third.
  for (uint64_t i = 1; i < LabelCache::kKeepFrames; ++i) small.render(engine);
  EXPECT_EQ(labels.size(), before) << "kept while recently used";
  small.render(engine);  // the kKeepFrames-th frame without it
  EXPECT_EQ(labels.size(), before - 1);
}

TEST_F(GalleryRender, LetterboxBarsFrameTheView) {
  // The height fits at scale 1, so the spare 1000 - 720 = 280 pixels split into two bars of 140.
  // Columns 60 and 940 lie inside them.
  OffscreenRenderer wide(1000, 1280);
  ASSERT_TRUE(wide.ok());
  wide.render(engine);
  EXPECT_EQ(wide.pixel(60, 640), SceneRenderer::kBars);
  EXPECT_EQ(wide.pixel(940, 640), SceneRenderer::kBars);
  // The bar's filled part, shifted by the 140-pixel left bar.
  const Vec2 bar = GalleryScene::kBarPos;
  const Color c = wide.pixel(static_cast<int>(140 + 360 + bar.x - GalleryScene::kBarWidth / 2 + 30),
                             static_cast<int>(640 - bar.y));
  EXPECT_GT(c.g, 0.6f);
}

TEST(NineSlice, BigPanelsKeepSmallRoundedCorners) {
  Engine e;
  GameObject& canvas = e.createObject("canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<RectTransform>().size = {720, 1280};
  GameObject& panel = e.createObject("panel", &canvas.transform());
  // Centred on the canvas, the panel covers x from 60 to 660 and y from 340 to 940 in pixels,
  // which gives the corner used below.
  panel.addComponent<RectTransform>().size = {600, 600};
  Image& img = panel.addComponent<Image>();
  img.sprite = "ui_panel";
  img.color = Color::rgba8(255, 0, 0);
  OffscreenRenderer out(720, 1280);
  ASSERT_TRUE(out.ok());
  out.render(e);
  // 30 pixels in from the top-left corner: inside a corner of the texture's own
  // size, outside one stretched with the panel.
  const Color near = out.pixel(60 + 30, 340 + 30);
  EXPECT_GT(near.r, 0.9f);
  EXPECT_LT(near.g, 0.1f);
  EXPECT_NE(out.pixel(60 + 2, 340 + 2), near) << "the very corner stays rounded";
}

// Finds the digits by difference: the bare shape and the numbered sprite are drawn separately, and
// pixels that differ clearly belong to the number. Their greatest distance from the centre then
// tells whether it fits.
TEST(Fonts, TurretNumbersStayInsideTheirBodies) {
  // Declared before the font cache, so it is destroyed after it.
  SdlRuntime ttf(SdlRuntime::None);
  ASSERT_TRUE(ttf.ok());
  const auto face = FontLocator::findDefault();
  ASSERT_TRUE(face.has_value()) << "install fonts-wqy-microhei";
  FontCache fonts(*face);
  constexpr float kPi = 3.14159265f;
  for (int level : {1, 6, 7, 10, 12, 18, 19, 24, 25, 30}) {
    SCOPED_TRACE(level);
    const std::string id = "turret_" + std::to_string(level);
    const SpriteLook look = SpriteCatalogue::look(id);
    std::vector<uint8_t> plain;
    ShapeRasterizer::rasterize(look, plain);
    const std::vector<uint8_t> labelled = SpriteTextures::pixels(id, fonts);
    ASSERT_EQ(labelled.size(), plain.size());
    // The body's inscribed circle, in pixels, around the sprite's centre.
    const float half = static_cast<float>(look.width) / 2;
    // A regular polygon's inscribed radius is its corner radius times cos(pi / sides). For six
    // sides and a 128-pixel sprite that is 0.64 * 0.866 * 64, about 35.5 pixels.
    const float inside = 0.64f * std::cos(kPi / static_cast<float>(look.sides)) * half;
    float farthest = 0;
    size_t changed = 0;
    for (int y = 0; y < look.height; ++y)
      for (int x = 0; x < look.width; ++x) {
        const size_t i = (static_cast<size_t>(y) * look.width + x) * 4;
        int diff = 0;
        for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(labelled[i + c] - plain[i + c]));
        // Faint differences, such as the soft rim of a glyph, are left out so they do not stretch
        // the measured distance.
        if (diff < 40) continue;
        ++changed;
        // Half a pixel is added to measure from pixel centres. The same half width serves both
        // axes, so the sprite is taken to be square.
        farthest = std::max(farthest, std::hypot(x + 0.5f - half, y + 0.5f - half));
      }
    EXPECT_GT(changed, 80u) << "the number is drawn";
    EXPECT_LE(farthest, inside + 2) << "the number leaves the body";
    // With an inscribed radius of 35.5 the farthest digit pixel must lie between about 16 and
    // 37.5, so a number shrunk to fit too easily fails as well.
    EXPECT_GE(farthest, inside * 0.45f) << "the number is still large enough to read";
  }
}

TEST(Fonts, TheUiFaceCoversChineseAndMissingGlyphsBecomeBoxes) {
  SdlRuntime ttf(SdlRuntime::None);
  ASSERT_TRUE(ttf.ok());
  const auto face = FontLocator::findDefault();
  ASSERT_TRUE(face.has_value()) << "install fonts-wqy-microhei";
  EXPECT_EQ(face->family, FontLocator::preferredFamilies().front());
  FontCache fonts(*face);
  ASSERT_NE(fonts.font(32, false), nullptr);
  EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.font(32, false), 0x5408));  // 合

  // Names that could reach a shell are refused instead of looked up.
  EXPECT_FALSE(FontLocator::find({"x'; touch /tmp/tm_pwned; '"}).has_value());
  EXPECT_FALSE(std::filesystem::exists("/tmp/tm_pwned"));

  OffscreenRenderer out(64, 64, &*face);
  LabelCache& labels = out.scene().labels();
  // A four-byte UTF-8 character, then two bytes that can never occur in UTF-8. The label must
  // still get a texture and a width.
  const LabelCache::Label* l = labels.get("\xF0\x9D\x84\x9E \xFF\xFE bad bytes", 24, false, 0, TextAlign::Left);
  ASSERT_NE(l, nullptr);
  EXPECT_NE(l->texture, nullptr);
  EXPECT_GT(l->width, 0);
  // Empty text gives a null label instead of an empty one, so callers have to check the pointer.
  EXPECT_EQ(labels.get("", 24, false, 0, TextAlign::Left), nullptr);
}

TEST(Fonts, NoFontMeansNoTextButNoCrash) {
  FontFace missing{"/nonexistent/font.ttf", 0, "None"};
  OffscreenRenderer out(72, 128, &missing);
  ASSERT_TRUE(out.ok());
  Engine e;
  e.scenes().addScene(0, GalleryScene::kName, GalleryScene::build);
  e.scenes().loadScene(0);
  out.render(e);
  // Without a usable face the labels are skipped, while the sprites of the same scene are still
  // drawn.
  EXPECT_EQ(out.scene().lastFrame().labels, 0);
  EXPECT_GT(out.scene().lastFrame().sprites, 0);
}

}  // namespace

// A sprite turned to face the other way (a flying bonus going back) is mirrored,
// but a look with letters keeps them readable.
TEST(Mirroring, LetteredLooksAreNeverDrawnBackwards) {
  struct Case {
    const char* sprite;
    bool mirrored;
  };
  for (const Case& c : {Case{"icon_free_cash", false}, Case{"turret_12", false}, Case{"ui_hand", true}}) {
    SCOPED_TRACE(c.sprite);
    std::vector<uint8_t> frames[2];
    for (int flipped = 0; flipped < 2; ++flipped) {
      // A fresh engine and renderer for each pass leave flipX as the only difference between the
      // two frames.
      Engine e;
      GameObject& go = e.createObject("bonus");
      auto& s = go.addComponent<SpriteRenderer>();
      s.sprite = c.sprite;
      s.size = {2, 2};
      s.flipX = flipped == 1;
      OffscreenRenderer out(720, 1280);
      ASSERT_TRUE(out.ok()) << out.error();
      out.render(e);
      frames[flipped] = out.pixelsRgba();
    }
    // Whole frames are compared, so a sprite expected to mirror must not be symmetrical: its two
    // frames would be equal and look unmirrored.
    EXPECT_EQ(frames[0] != frames[1], c.mirrored);
  }
}
