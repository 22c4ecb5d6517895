/*
 * Works out when a moving circle or turned box starts and stops touching a still one, where they
 * touch, and what bounds a shape has. sweep() picks a solver by the two kinds; times are fractions
 * of the motion and may lie outside 0..1 until its final test. The normal points from the target
 * towards the moving shape. overlaps() is a sweep without motion, and contactPoint() expects the
 * shape already moved to the moment of contact. The geometry reads `axis`, not `angle`, so the two
 * must be set together.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// A large finite number serves as infinity: an interval of -kInf..kInf means touching for the
// whole motion.
constexpr float kInf = 1e30f;
constexpr float kEps = 1e-9f;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec2 axisU(float deg) { return {std::cos(deg * kDegToRad), std::sin(deg * kDegToRad)}; }
Vec2 perp(Vec2 v) { return {-v.y, v.x}; }
// u holds the cosine and sine of the angle, so no trigonometry is needed: (1, 0) turned by u = (0,
// 1) gives (0, 1). unrotate() undoes it as long as u has unit length.
Vec2 rotate(Vec2 v, Vec2 u) { return {v.x * u.x - v.y * u.y, v.x * u.y + v.y * u.x}; }
Vec2 unrotate(Vec2 v, Vec2 u) { return {v.x * u.x + v.y * u.y, -v.x * u.y + v.y * u.x}; }

// Contact interval of a moving point p + m t with a region; `found` keeps the
// earliest entry over several regions (their union is convex here).
struct Interval {
  float enter = kInf, exit = -kInf;
  Vec2 normal{};
  bool hit = false;
  void merge(float e, float x, Vec2 n) {
    // Merging 0.4..0.9 into 0.2..0.5 gives 0.2..0.9 and keeps the normal of the entry at 0.2.
    if (!hit || e < enter) {
      enter = e;
      normal = n;
    }
    exit = hit ? std::max(exit, x) : x;
    hit = true;
  }
};

// Point p moving by m against the axis-aligned box of half size h at the origin.
bool slab(Vec2 p, Vec2 m, Vec2 h, float& enter, float& exit, Vec2& normal) {
  enter = -kInf;
  exit = kInf;
  normal = {};
  const float ps[2] = {p.x, p.y}, ms[2] = {m.x, m.y}, hs[2] = {h.x, h.y};
  for (int i = 0; i < 2; ++i) {
    // With no motion on this axis the point is either outside for good or the axis sets no limit;
    // this also avoids dividing by almost zero.
    if (std::fabs(ms[i]) < kEps) {
      if (std::fabs(ps[i]) > hs[i]) return false;
      continue;
    }
    // For p.x = -3, m.x = 4 and h.x = 1 the point enters at (-1 + 3) / 4 = 0.5 and leaves at (1 +
    // 3) / 4 = 1.
    float t0 = (-hs[i] - ps[i]) / ms[i], t1 = (hs[i] - ps[i]) / ms[i];
    if (t0 > t1) std::swap(t0, t1);
    // The axis entered last decides the face that was hit. On a tie the x axis keeps it.
    if (t0 > enter) {
      enter = t0;
      normal = i == 0 ? Vec2{ms[i] > 0 ? -1.f : 1.f, 0} : Vec2{0, ms[i] > 0 ? -1.f : 1.f};
    }
    exit = std::min(exit, t1);
    // One axis is left before the other is entered, so the path misses the box.
    if (enter > exit) return false;
  }
  return true;
}

// Point p moving by m against the circle of radius r around c.
bool disc(Vec2 p, Vec2 m, Vec2 c, float r, float& enter, float& exit, Vec2& normal) {
  const Vec2 d = p - c;
  // Coefficients of |d + m t|^2 = r^2. For d = (-5, 0), m = (10, 0) and r = 1 they are 100, -100
  // and 24, which gives entry at 0.4 and exit at 0.6.
  const float a = m.dot(m), b = 2 * d.dot(m), k = d.dot(d) - r * r;
  // `a` is a squared length, so this catches motions shorter than about 0.00003; the sign of k
  // then tells inside from outside.
  if (a < kEps) {
    if (k > 0) return false;
    enter = -kInf;
    exit = kInf;
    normal = d.length() > 0 ? d.normalized() : Vec2{0, 1};
    return true;
  }
  const float disc2 = b * b - 4 * a * k;
  if (disc2 < 0) return false;
  const float s = std::sqrt(disc2);
  enter = (-b - s) / (2 * a);
  exit = (-b + s) / (2 * a);
  const Vec2 at = d + m * enter;
  // With a zero radius the point enters at the centre itself, so the normal is taken against the
  // motion.
  normal = at.length() > 0 ? at.normalized() : (m * -1.f).normalized();
  return true;
}

// A circle (centre p, radius r) moving by m against a box; the normal points from the box to the circle.
bool circleVsBox(Vec2 p, float r, Vec2 m, const Shape2D& box, float& enter, float& exit, Vec2& normal) {
  const Vec2 u = box.axis;
  // In the box's own frame its sides are parallel to the axes, as slab() needs; only the normal
  // has to be turned back.
  const Vec2 lp = unrotate(p - box.center, u), lm = unrotate(m, u);
  const Vec2 h = box.halfExtents;
  // The box grown by r is the union of two crossed rectangles and four corner discs.
  Interval all;
  float e, x;
  Vec2 n;
  if (slab(lp, lm, {h.x + r, h.y}, e, x, n)) all.merge(e, x, n);
  if (slab(lp, lm, {h.x, h.y + r}, e, x, n)) all.merge(e, x, n);
  // At radius 0 both rectangles equal the box and the corners add nothing.
  if (r > 0) {
    for (Vec2 corner : {Vec2{h.x, h.y}, Vec2{-h.x, h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, -h.y}})
      if (disc(lp, lm, corner, r, e, x, n)) all.merge(e, x, n);
  }
  if (!all.hit) return false;
  enter = all.enter;
  exit = all.exit;
  // An entry at -kInf means the circle was inside all along and no side was crossed, so the
  // direction between the centres stands in, or straight up when they coincide.
  normal = all.enter <= -kInf ? Vec2{} : rotate(all.normal, u);
  if (normal == Vec2{}) normal = (p - box.center).length() > 0 ? (p - box.center).normalized() : Vec2{0, 1};
  return true;
}

// Half the length of the box's shadow on the unit vector n: half extents (2, 1) on an unturned box
// give 1 along (0, 1).
float extentAlong(const Shape2D& b, Vec2 n) {
  const Vec2 u = b.axis, v = perp(u);
  return b.halfExtents.x * std::fabs(u.dot(n)) + b.halfExtents.y * std::fabs(v.dot(n));
}

bool boxVsBox(const Shape2D& a, Vec2 m, const Shape2D& b, float& enter, float& exit, Vec2& normal) {
  const Vec2 ua = a.axis, ub = b.axis;
  // Two rectangles are apart exactly when one of these four face directions separates them, so no
  // other axis needs testing.
  const Vec2 axes[4] = {ua, perp(ua), ub, perp(ub)};
  enter = -kInf;
  exit = kInf;
  normal = {};
  for (const Vec2& n : axes) {
    const float reach = extentAlong(a, n) + extentAlong(b, n);
    const float dist = (a.center - b.center).dot(n);
    const float s = m.dot(n);
    if (std::fabs(s) < kEps) {
      if (std::fabs(dist) > reach) return false;
      continue;
    }
    // With reach 2, dist -5 and s 10, the shadows overlap from 0.3 to 0.7.
    float t0 = (-reach - dist) / s, t1 = (reach - dist) / s;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      normal = s > 0 ? n * -1.f : n;
    }
    exit = std::min(exit, t1);
    // The shadows never overlap on all axes at the same moment, so the boxes miss.
    if (enter > exit) return false;
  }
  // No axis recorded an entry, which happens when there is no motion to speak of.
  if (normal == Vec2{}) normal = (a.center - b.center).length() > 0 ? (a.center - b.center).normalized() : Vec2{0, 1};
  return true;
}

void corners(const Shape2D& b, Vec2 out[4]) {
  const Vec2 u = b.axis, v = perp(u);
  const Vec2 x = u * b.halfExtents.x, y = v * b.halfExtents.y;
  out[0] = b.center + x + y;
  out[1] = b.center - x + y;
  out[2] = b.center - x - y;
  out[3] = b.center + x - y;
}

// Gives the point of the box nearest to p; a point already inside comes back unchanged, apart from
// rounding.
Vec2 clampInto(const Shape2D& b, Vec2 p) {
  const Vec2 u = b.axis;
  Vec2 l = unrotate(p - b.center, u);
  l.x = std::clamp(l.x, -b.halfExtents.x, b.halfExtents.x);
  l.y = std::clamp(l.y, -b.halfExtents.y, b.halfExtents.y);
  return b.center + rotate(l, u);
}

// The corner, or the middle of the edge, of `b` lying furthest along `dir`.
Vec2 supportFeature(const Shape2D& b, Vec2 dir) {
  Vec2 c[4];
  corners(b, c);
  float best = -kInf;
  for (auto& p : c) best = std::max(best, p.dot(dir));
  // The two ends of an edge facing `dir` can differ by rounding, so near ties count as well. With
  // half extents (1, 1) and dir (1, 0) the two right corners average to (1, 0). The slack grows
  // with the box.
  const float tol = 1e-4f * std::max(1.f, b.halfExtents.x + b.halfExtents.y);
  Vec2 sum{};
  int count = 0;
  for (auto& p : c)
    if (p.dot(dir) >= best - tol) {
      sum += p;
      ++count;
    }
  return sum / static_cast<float>(count);
}

}  // namespace

Shape2D Shape2D::box(Vec2 center, Vec2 size, float angleDegrees) {
  Shape2D s;
  s.kind = Kind::Box;
  s.center = center;
  // A negative size gives the same box as its positive value.
  s.halfExtents = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  s.angle = angleDegrees;
  s.axis = axisU(angleDegrees);
  return s;
}

Shape2D Shape2D::circle(Vec2 center, float radius) {
  Shape2D s;
  s.kind = Kind::Circle;
  s.center = center;
  s.radius = std::fabs(radius);
  return s;
}

bool Shape2D::sweep(Vec2 motion, const Shape2D& target, float& enter, float& exit, Vec2& normal) const {
  bool hit = false;
  if (kind == Kind::Circle && target.kind == Kind::Circle) {
    hit = disc(center, motion, target.center, radius + target.radius, enter, exit, normal);
  } else if (kind == Kind::Circle) {
    hit = circleVsBox(center, radius, motion, target, enter, exit, normal);
  } else if (target.kind == Kind::Circle) {
    // The circle moving the other way meets the box over the same interval.
    hit = circleVsBox(target.center, target.radius, motion * -1.f, *this, enter, exit, normal);
    // circleVsBox() points from the box to the circle, which here is from this shape to the
    // target, so it is turned round.
    normal = normal * -1.f;
  } else {
    hit = boxVsBox(*this, motion, target, enter, exit, normal);
  }
  // An interval of -0.5..0.2 counts, as the shapes touch at the start; one that begins at 1.2 lies
  // beyond the motion. Callers must expect a negative `enter`, and should not read the outputs
  // after a false result.
  return hit && enter <= exit && enter <= 1 && exit >= 0;
}

bool Shape2D::overlaps(const Shape2D& other) const {
  float e, x;
  Vec2 n;
  // Without motion the solvers compare distances inclusively, so shapes that just touch overlap.
  return sweep({0, 0}, other, e, x, n);
}

Vec2 Shape2D::contactPoint(const Shape2D& target, Vec2 normal) const {
  if (kind == Kind::Circle) return center - normal * radius;
  if (target.kind == Kind::Circle) return target.center + normal * target.radius;
  // Whichever box reaches into the other with a corner makes the contact; for
  // parallel faces both candidates lie in the shared stretch.
  const Vec2 mine = supportFeature(*this, normal * -1.f);
  const Vec2 theirs = supportFeature(target, normal);
  // Each candidate is pulled into the other box, and the one that moves less is the truer contact.
  // A corner resting on a face moves by about 0 and wins; on a tie this shape's own feature is
  // used.
  const Vec2 a = clampInto(target, mine), b = clampInto(*this, theirs);
  return (a - mine).length() <= (b - theirs).length() ? a : b;
}

Vec2 Shape2D::boundsMin() const {
  if (kind == Kind::Circle) return {center.x - radius, center.y - radius};
  const Vec2 u = axis;
  // The half extents are projected on the world axes: a 2 by 2 box turned by 45 degrees reaches
  // about 1.414 each way.
  const float ex = halfExtents.x * std::fabs(u.x) + halfExtents.y * std::fabs(u.y);
  const float ey = halfExtents.x * std::fabs(u.y) + halfExtents.y * std::fabs(u.x);
  return {center.x - ex, center.y - ey};
}

Vec2 Shape2D::boundsMax() const {
  if (kind == Kind::Circle) return {center.x + radius, center.y + radius};
  const Vec2 u = axis;
  const float ex = halfExtents.x * std::fabs(u.x) + halfExtents.y * std::fabs(u.y);
  const float ey = halfExtents.x * std::fabs(u.y) + halfExtents.y * std::fabs(u.x);
  return {center.x + ex, center.y + ey};
}

}  // namespace engine
