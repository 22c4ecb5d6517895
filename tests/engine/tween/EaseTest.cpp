/*
 * Checks the easing function, which maps progress through a tween to a fraction of the way between
 * its end values. A table pins single points of the curves, including input outside 0 to 1, and
 * two loops then check the shared end points and the extremes of the back curves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
  const char* name;
  Ease ease;
  float t;
  float expected;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchesTheCurve) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4f);
}

// The Out points mirror the In ones: OutQuad at 0.5 is 1 - 0.25 = 0.75, and OutBack at 0.7 is 1 +
// 0.0802.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseValues,
    ::testing::Values(EaseCase{"LinearHalf", Ease::Linear, 0.5f, 0.5f}, EaseCase{"InQuadHalf", Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{"OutQuadHalf", Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{"InOutQuadQuarter", Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{"InSineHalf", Ease::InSine, 0.5f, 0.29289f},
                      EaseCase{"OutSineHalf", Ease::OutSine, 0.5f, 0.70711f},
                      EaseCase{"InOutSineQuarter", Ease::InOutSine, 0.25f, 0.14645f},
                      // The back curves overshoot by about 8 % at 0.3 / 0.7 and peak near 10 %.
                      EaseCase{"OutBackOvershoot", Ease::OutBack, 0.7f, 1.08020f},
                      EaseCase{"InBackUndershoot", Ease::InBack, 0.3f, -0.08020f},
                      EaseCase{"OutBackHalf", Ease::OutBack, 0.5f, 1.08770f},
                      EaseCase{"BeforeStartClamps", Ease::OutBack, -1.0f, 0.0f},
                      EaseCase{"AfterEndClamps", Ease::InBack, 2.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Covers the enumerators numbered from 0 to InOutBack; a curve added after that one would not be
  // reached.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
  }
}

TEST(Ease, BackCurvesPeakAtTheStandardOvershoot) {
  float peak = 0, dip = 0;
  // Samples lie 0.001 apart, close enough for the highest one to fall within the tolerance of the
  // true peak.
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    peak = std::max(peak, evaluateEase(Ease::OutBack, t));
    dip = std::min(dip, evaluateEase(Ease::InBack, t));
  }
  EXPECT_NEAR(peak, 1.0998f, 1e-3f);
  EXPECT_NEAR(dip, -0.0998f, 1e-3f);
  // A larger overshoot goes further.
  EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f, 3.0f), evaluateEase(Ease::OutBack, 0.7f));
}

}  // namespace
