/*
 * Checks the millisecond timestamp, and the request id built from it, against the fixture's
 * controllable wall clock and seeded random source.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bridge/CommonUtil.h"
#include "tests/support/system/SystemFixture.h"

namespace {

class CommonUtilTest : public SystemFixture {};

TEST_F(CommonUtilTest, TimeStampFollowsTheWallClock) {
  EXPECT_EQ(CommonUtil::getTimeStampNow(), kStartMillis);
  wall().advanceMillis(1234);
  EXPECT_EQ(CommonUtil::getTimeStampNow(), kStartMillis + 1234);
}

TEST_F(CommonUtilTest, RequestIdIsMillisThenFiveDigitSuffix) {
  const std::string prefix = std::to_string(kStartMillis);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string id = CommonUtil::randomRequestId();
    // 13 digits of milliseconds plus 5 of suffix. The check is fatal because the slicing and stoi
    // below could throw on a shorter id.
    ASSERT_EQ(id.size(), 18u) << id;
    EXPECT_EQ(id.substr(0, 13), prefix);
    const int suffix = std::stoi(id.substr(13));
    EXPECT_GE(suffix, 10000);
    EXPECT_LE(suffix, 20000);
    seen.insert(id);
  }
  // Same millisecond, different random suffixes.
  EXPECT_GT(seen.size(), 150u);
}

TEST_F(CommonUtilTest, RequestIdIsReproducibleWithTheSameSeed) {
  const std::string first = CommonUtil::randomRequestId();
  // Rewinds the random source so the same suffix is drawn; the clock has not moved, so the prefix
  // matches too.
  engine().random().seed(kSeed);
  EXPECT_EQ(CommonUtil::randomRequestId(), first);
}

}  // namespace
