/*
 * Draws a sprite's shape into an RGBA byte buffer, using signed distance functions that are
 * negative inside a shape and positive outside. rasterize() picks the shape and hands its distance
 * functions to a Painter, which turns distance into pixel coverage and blends the colour over what
 * is already there. Order therefore matters: later parts cover earlier ones. Coordinates have
 * their origin at the image's centre with y upwards, and the shorter side runs from -1 to 1, so
 * shapes with fixed numbers keep their proportions in an image that is not square.
 */
#include "engine/platform/sdl/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// In shape units: on a 64x64 image, where one unit is 32 pixels, the outline is about 2.2 pixels
// wide.
constexpr float kOutline = 0.07f;

using Sdf = std::function<float(Vec2)>;

float circle(Vec2 p, Vec2 c, float r) { return (p - c).length() - r; }

// `half` includes the rounded corners. For half 0.5 and radius 0.1, the point (1, 0) gives qx =
// 0.6 and qy = -0.4, so the result is 0.6 - 0.1 = 0.5, the true gap to the edge.
float box(Vec2 p, Vec2 c, Vec2 half, float radius) {
  const float qx = std::fabs(p.x - c.x) - half.x + radius;
  const float qy = std::fabs(p.y - c.y) - half.y + radius;
  const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.length();
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A line with round ends: p is projected onto a-b, the position clamped to the ends, and the
// distance to that point reduced by r. a and b must differ, as their squared distance is the
// divisor.
float segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(pa.dot(ba) / ba.dot(ba), 0.0f, 1.0f);
  return (pa - ba * h).length() - r;
}

// Counter-clockwise convex polygon; exact inside, close enough outside for edges and outlines.
float convex(Vec2 p, const std::vector<Vec2>& v) {
  // The largest signed distance to any edge line wins. For a counter-clockwise edge from (0,0) to
  // (1,0) the term is -p.y, negative above it, on the inner side. Clockwise points would flip the
  // signs. Beyond a corner the result is less than the true distance.
  float d = -1e9f;
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = v[i], b = v[i + 1 == n ? 0 : i + 1];
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float len = std::sqrt(ex * ex + ey * ey);
    // Repeated points make an edge without a direction, which would divide by zero.
    if (len <= 0) continue;
    d = std::max(d, ((p.x - a.x) * ey - (p.y - a.y) * ex) / len);
  }
  return d;
}

// Angles grow counter-clockwise, as convex() needs; the default start of 90 degrees puts the first
// corner at the top.
std::vector<Vec2> regular(int sides, float radius, Vec2 c, float startDeg = 90) {
  std::vector<Vec2> v;
  for (int i = 0; i < sides; ++i) {
    const float a = (startDeg + 360.0f * i / sides) * kPi / 180;
    v.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
  }
  return v;
}

// A star as its inner polygon plus one triangle per point, each counter-clockwise
// (made once per sprite, not per pixel).
class StarShape {
 public:
  // The inner corners lie halfway between the points: with 5 points the core starts at 126
  // degrees, while the tips are at 90, 162 and so on.
  StarShape(int points, float outer, float inner) : core_(regular(points, inner, {0, 0}, 90 + 180.0f / points)) {
    const float h = kPi / points;
    for (int i = 0; i < points; ++i) {
      const float a = (90 + 360.0f * i / points) * kPi / 180;
      const Vec2 tip{outer * std::cos(a), outer * std::sin(a)};
      const Vec2 l{inner * std::cos(a - h), inner * std::sin(a - h)};
      const Vec2 r{inner * std::cos(a + h), inner * std::sin(a + h)};
      // For the 5-point star's first tip this is 54, 90, 126 degrees, which is counter-clockwise
      // and has an edge of the core as its base.
      tips_.push_back({l, tip, r});
    }
  }
  float operator()(Vec2 p) const {
    float d = convex(p, core_);
    for (const auto& t : tips_) d = std::min(d, convex(p, t));
    return d;
  }

 private:
  std::vector<Vec2> core_;
  std::vector<std::vector<Vec2>> tips_;
};

class Painter {
 public:
  // Resizes the caller's buffer and clears it to transparent. It is held by reference, so it must
  // outlive the Painter.
  Painter(std::vector<uint8_t>& px, int w, int h) : px_(px), w_(w), h_(h), unit_(std::min(w, h) / 2.0f) {
    px_.assign(static_cast<size_t>(w) * h * 4, 0);
  }
  // Half the width in shape units; a 128x64 image has ex = 2 and ey = 1.
  float ex() const { return w_ / 2.0f / unit_; }
  float ey() const { return h_ / 2.0f / unit_; }

  // Every distance function here changes by at most the distance moved (or
  // underestimates the distance outside), so one sample at a tile's centre
  // tells whether the whole tile is outside or fully inside the shape.
  void paint(const Sdf& sdf, Color c) {
    if (c.a <= 0) return;
    constexpr int kTile = 8;
    // On a 64x64 image these are about 0.177 and 0.016, so a tile is skipped from d = 0.193
    // upwards and filled without further sampling from -0.193 downwards. Tiles cut short by the
    // border are smaller, so the same bound holds.
    const float halfDiagonal = kTile * 0.7072f / unit_, halfPixel = 0.5f / unit_;
    for (int ty = 0; ty < h_; ty += kTile)
      for (int tx = 0; tx < w_; tx += kTile) {
        const int x1 = std::min(tx + kTile, w_), y1 = std::min(ty + kTile, h_);
        const Vec2 centre{((tx + x1) / 2.0f - w_ / 2.0f) / unit_, (h_ / 2.0f - (ty + y1) / 2.0f) / unit_};
        const float d = sdf(centre);
        if (d - halfDiagonal >= halfPixel) continue;
        const bool full = d + halfDiagonal <= -halfPixel;
        for (int y = ty; y < y1; ++y)
          for (int x = tx; x < x1; ++x) {
            if (full) {
              blend(x, y, c, 1);
              continue;
            }
            // Samples the pixel's centre and flips y, since row 0 is the top: in a 4x4 image pixel
            // (0, 0) is at (-0.75, 0.75).
            const Vec2 p{(x + 0.5f - w_ / 2.0f) / unit_, (h_ / 2.0f - y - 0.5f) / unit_};
            // Distance in pixels becomes a one pixel wide soft edge: 0.5 on the boundary, 0 half a
            // pixel outside, 1 half a pixel inside.
            const float cover = std::clamp(0.5f - sdf(p) * unit_, 0.0f, 1.0f);
            if (cover > 0) blend(x, y, c, cover);
          }
      }
  }
  // The shape in `fill` with an outline around it (when the outline colour is visible).
  void shape(const Sdf& sdf, Color fill, Color outline) {
    // Subtracting from the distance grows the shape. The grown copy goes underneath, so a
    // translucent fill lets the outline colour show through.
    if (outline.a > 0) paint([&](Vec2 p) { return sdf(p) - kOutline; }, outline);
    paint(sdf, fill);
  }

 private:
  void blend(int x, int y, Color c, float cover) {
    uint8_t* d = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    const float sa = c.a * cover, da = d[3] / 255.0f;
    // Source-over blending with colours not multiplied by alpha, hence the division by oa.
    // Half-covered white over transparent stays white with alpha 128; over opaque black it becomes
    // grey 128 with alpha 255.
    const float oa = sa + da * (1 - sa);
    auto mix = [&](float s, uint8_t dc) {
      return oa > 0 ? (s * sa + dc / 255.0f * da * (1 - sa)) / oa : 0.0f;
    };
    const float r = mix(c.r, d[0]), g = mix(c.g, d[1]), b = mix(c.b, d[2]);
    d[0] = static_cast<uint8_t>(std::lround(std::clamp(r, 0.0f, 1.0f) * 255));
    d[1] = static_cast<uint8_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255));
    d[2] = static_cast<uint8_t>(std::lround(std::clamp(b, 0.0f, 1.0f) * 255));
    d[3] = static_cast<uint8_t>(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255));
  }

  std::vector<uint8_t>& px_;
  int w_, h_;
  float unit_;
};

Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

void ShapeRasterizer::rasterize(const SpriteLook& look, std::vector<uint8_t>& rgba) {
  const int w = std::max(look.width, 1), h = std::max(look.height, 1);
  Painter pt(rgba, w, h);
  const float ex = pt.ex(), ey = pt.ey();
  const bool outlined = look.outline.a > 0;
  // Room for the outline plus a small margin: an outlined shape stops 0.1 from the border and its
  // outline 0.03 from it.
  const float inset = (outlined ? kOutline : 0) + 0.03f;
  const Color fill = look.fill, line = look.outline, detail = look.detail;

  switch (look.shape) {
    case SpriteShape::Square:
      // A constant distance of -1 covers every pixel, even at 1x1, where unit_ is 0.5 and the
      // coverage comes to exactly 1.
      pt.paint([](Vec2) { return -1.0f; }, fill);
      break;
    case SpriteShape::RoundedRect: {
      const float bx = ex - inset, by = ey - inset;
      // Low images get fully round ends: 200x40 with an outline has by = 0.9 and r = 0.9. At
      // 200x100 the corners shrink to r = 0.27.
      const float r = look.height <= 48 ? std::min(bx, by) : 0.3f * std::min(bx, by);
      pt.shape([=](Vec2 p) { return box(p, {0, 0}, {bx, by}, r); }, fill, line);
      break;
    }
    case SpriteShape::Circle:
      pt.shape([](Vec2 p) { return circle(p, {0, 0}, 0.9f); }, fill, line);
      break;
    case SpriteShape::Ring:
      // The absolute value turns the circle's edge into a band from 0.64 to 0.92, and the outline
      // follows both of its rims.
      pt.shape([](Vec2 p) { return std::fabs(circle(p, {0, 0}, 0.78f)) - 0.14f; }, fill, line);
      break;
    case SpriteShape::Turret: {
      // At least three corners are needed to enclose an area. The body is drawn after the base and
      // barrel and hides where they meet it.
      const auto body = regular(std::max(look.sides, 3), 0.64f, {0, -0.02f});
      pt.shape([](Vec2 p) { return box(p, {0, -0.62f}, {0.78f, 0.26f}, 0.1f); }, detail, line);
      pt.shape([](Vec2 p) { return box(p, {0, 0.55f}, {0.13f, 0.38f}, 0.05f); }, darker(detail, 0.8f), line);
      pt.shape([&](Vec2 p) { return convex(p, body); }, fill, line);
      pt.paint([](Vec2 p) { return circle(p, {0, -0.02f}, 0.36f); }, Color{0, 0, 0, 0.22f});
      break;
    }
    case SpriteShape::Virus: {
      auto sdf = [](Vec2 p) {
        float d = circle(p, {0, 0}, 0.6f);
        for (int i = 0; i < 8; ++i) {
          const float a = i * kPi / 4;
          const Vec2 tip{0.8f * std::cos(a), 0.8f * std::sin(a)};
          // The smallest distance joins disc, stalks and knobs into one shape, so the outline runs
          // around the whole instead of each part.
          d = std::min({d, circle(p, tip, 0.13f), segment(p, {0, 0}, tip, 0.05f)});
        }
        return d;
      };
      pt.shape(sdf, fill, line);
      for (Vec2 c : {Vec2{-0.22f, 0.18f}, Vec2{0.25f, 0.1f}, Vec2{0.0f, -0.27f}})
        pt.paint([c](Vec2 p) { return circle(p, c, 0.11f); }, detail);
      break;
    }
    case SpriteShape::Rock: {
      const std::vector<Vec2> v{{0.1f, -0.88f}, {0.72f, -0.55f}, {0.88f, 0.1f}, {0.5f, 0.74f},
                                {-0.2f, 0.86f}, {-0.78f, 0.42f}, {-0.85f, -0.3f}, {-0.45f, -0.8f}};
      pt.shape([&](Vec2 p) { return convex(p, v); }, fill, line);
      pt.paint([](Vec2 p) { return segment(p, {-0.4f, 0.3f}, {0.05f, -0.05f}, 0.04f); }, detail);
      pt.paint([](Vec2 p) { return segment(p, {0.2f, 0.45f}, {0.45f, -0.2f}, 0.04f); }, detail);
      break;
    }
    case SpriteShape::Trap:
      pt.shape(StarShape(6, 0.92f, 0.55f), fill, line);
      pt.paint([](Vec2 p) { return circle(p, {0, 0}, 0.28f); }, detail);
      pt.paint([](Vec2 p) { return circle(p, {0, 0}, 0.12f); }, Color{0.1f, 0.0f, 0.1f, 1});
      break;
    case SpriteShape::Boss: {
      pt.shape([](Vec2 p) { return convex(p, {{-0.8f, 0.4f}, {-0.5f, 0.5f}, {-0.72f, 0.95f}}); }, darker(fill, 0.6f), line);
      // Not a plain mirror of the first triangle: negating x reverses the winding, so the first
      // two points are swapped to keep it counter-clockwise.
      pt.shape([](Vec2 p) { return convex(p, {{0.5f, 0.5f}, {0.8f, 0.4f}, {0.72f, 0.95f}}); }, darker(fill, 0.6f), line);
      pt.shape([](Vec2 p) { return box(p, {0, -0.05f}, {0.82f, 0.68f}, 0.28f); }, fill, line);
      for (float sx : {-1.0f, 1.0f}) {
        pt.paint([sx](Vec2 p) { return circle(p, {sx * 0.32f, 0.15f}, 0.19f); }, detail);
        // The pupils sit nearer the middle than the eyes, at 0.28 against 0.32, and slightly
        // lower.
        pt.paint([sx](Vec2 p) { return circle(p, {sx * 0.28f, 0.12f}, 0.08f); }, Color{0.05f, 0.05f, 0.05f, 1});
      }
      pt.paint([](Vec2 p) { return box(p, {0, -0.38f}, {0.42f, 0.07f}, 0.05f); }, Color{0.15f, 0.02f, 0.02f, 1});
      break;
    }
    case SpriteShape::Bullet: {
      // Meant for upright images: 16x32 with an outline gives r = 0.9 and len = 1, so the round
      // end reaches 1.9 of ey = 2.
      const float r = ex - inset, len = ey - inset - r;
      // The border is a larger copy below the fill, not shape()'s outline; paint() skips it if the
      // line colour is fully transparent.
      pt.paint([=](Vec2 p) { return segment(p, {0, -len}, {0, len}, r) - 0.04f; }, line);
      pt.paint([=](Vec2 p) { return segment(p, {0, -len}, {0, len}, r * 0.75f); }, fill);
      break;
    }
    case SpriteShape::Rocket: {
      const float r = (ex - inset) * 0.62f, len = ey - inset - r;
      // The fins are drawn before the hull, which covers their inner ends. Each lists its points
      // counter-clockwise for convex().
      pt.shape([=](Vec2 p) { return convex(p, {{-0.02f, -len}, {ex - inset, -len - r * 0.6f}, {0.02f, -len + 0.5f}}); }, detail, line);
      pt.shape([=](Vec2 p) { return convex(p, {{-(ex - inset), -len - r * 0.6f}, {0.02f, -len}, {-0.02f, -len + 0.5f}}); }, detail, line);
      pt.shape([=](Vec2 p) { return segment(p, {0, -len + 0.2f}, {0, len - 0.2f}, r); }, fill, line);
      pt.paint([=](Vec2 p) { return circle(p, {0, len * 0.35f}, r * 0.45f); }, Color{0.8f, 0.95f, 1, 1});
      break;
    }
    case SpriteShape::Box:
      pt.shape([](Vec2 p) { return box(p, {0, -0.08f}, {0.82f, 0.74f}, 0.12f); }, fill, line);
      pt.paint([](Vec2 p) { return box(p, {0, -0.08f}, {0.14f, 0.74f}, 0.0f); }, detail);
      pt.paint([](Vec2 p) { return box(p, {0, 0.12f}, {0.82f, 0.12f}, 0.0f); }, detail);
      pt.shape([](Vec2 p) { return std::min(circle(p, {-0.2f, 0.78f}, 0.16f), circle(p, {0.2f, 0.78f}, 0.16f)); },
               detail, line);
      break;
    case SpriteShape::Coin:
      pt.shape([](Vec2 p) { return circle(p, {0, 0}, 0.88f); }, fill, line);
      pt.paint([](Vec2 p) { return std::fabs(circle(p, {0, 0}, 0.68f)) - 0.05f; }, detail);
      break;
    case SpriteShape::Diamond: {
      const std::vector<Vec2> gem{{0, -0.9f}, {0.9f, 0.28f}, {0.52f, 0.72f}, {-0.52f, 0.72f}, {-0.9f, 0.28f}};
      pt.shape([&](Vec2 p) { return convex(p, gem); }, fill, line);
      pt.paint([](Vec2 p) { return convex(p, {{-0.3f, 0.28f}, {0.3f, 0.28f}, {0.45f, 0.65f}, {-0.45f, 0.65f}}); },
               Color{detail.r, detail.g, detail.b, 0.7f});
      pt.paint([](Vec2 p) { return convex(p, {{-0.3f, 0.28f}, {0, -0.75f}, {0.3f, 0.28f}}); },
               Color{1, 1, 1, 0.25f});
      break;
    }
    case SpriteShape::Star:
      pt.shape(StarShape(5, 0.95f, 0.42f), fill, line);
      break;
    case SpriteShape::Cross:
      pt.shape([](Vec2 p) { return circle(p, {0, 0}, 0.88f); }, fill, line);
      // Both bars form one shape, so a translucent detail colour is not blended twice where they
      // cross.
      pt.paint([](Vec2 p) {
        return std::min(segment(p, {-0.4f, -0.4f}, {0.4f, 0.4f}, 0.12f), segment(p, {-0.4f, 0.4f}, {0.4f, -0.4f}, 0.12f));
      }, detail);
      break;
    case SpriteShape::Hand:
      // Fist below, the index finger up to the top edge, the thumb along the left.
      pt.shape([](Vec2 p) {
        return std::min({box(p, {0.05f, -0.42f}, {0.5f, 0.42f}, 0.22f), segment(p, {-0.1f, -0.1f}, {-0.1f, 0.72f}, 0.17f),
                         segment(p, {-0.44f, -0.2f}, {-0.66f, 0.1f}, 0.14f)});
      }, fill, line);
      for (float x : {0.14f, 0.34f})
        pt.paint([x](Vec2 p) { return segment(p, {x, -0.1f}, {x, 0.05f}, 0.025f); }, Color{0, 0, 0, 0.25f});
      break;
    case SpriteShape::Badge:
      pt.shape([](Vec2 p) { return circle(p, {0, 0}, 0.88f); }, fill, line);
      pt.paint([](Vec2 p) { return std::fabs(circle(p, {0, 0}, 0.74f)) - 0.03f; }, Color{1, 1, 1, 0.5f});
      break;
  }
}

}  // namespace engine
