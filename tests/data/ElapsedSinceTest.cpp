// Time since a saved UTC time: a clock set back, garbage, or extremes never give a negative wait.
#include <gtest/gtest.h>

#include <limits>

#include "data/save/ElapsedSince.h"
#include "data/save/PlayerData.h"
#include "data/save/UtcTimeText.h"
#include "tests/data/DataTestFixture.h"

namespace {

// In seconds, like the times and caps below.
constexpr int64_t kDay = 24 * 3600;
// Parsed during static initialization and dereferenced without a check, so the text must be valid,
// month first. It is the same instant as kStartMillis in the fixture.
const int64_t kSaved = *UtcTimeText::Parse("03/07/2024 14:05:09");

// Measure clamps now minus saved to the range 0 to cap: 30 days under a one-day cap gives 86400,
// and a cap of -5 gives 0. Unreadable text reports the full cap, as if saved long ago.
TEST(ElapsedSince, NeverNegativeNeverOverTheCap) {
  struct Case {
    const char* why;
    std::string saved;
    int64_t now;
    int64_t cap;
    int64_t seconds;
    bool movedBack;
    bool unreadable;
  };
  // The last two rows guard against overflow: plainly subtracting the saved time from the lowest
  // int64 would not fit.
  const Case cases[] = {
      {"an hour ago", UtcTimeText::Format(kSaved), kSaved + 3600, kDay, 3600, false, false},
      {"same second", UtcTimeText::Format(kSaved), kSaved, kDay, 0, false, false},
      {"beyond the cap", UtcTimeText::Format(kSaved), kSaved + 30 * kDay, kDay, kDay, false, false},
      {"clock set back three days", UtcTimeText::Format(kSaved), kSaved - 3 * kDay, kDay, 0, true, false},
      {"clock set back one second", UtcTimeText::Format(kSaved), kSaved - 1, kDay, 0, true, false},
      {"the saved default", UtcTimeText::Default, kSaved, kDay, kDay, false, false},
      {"garbage counts as long ago", "13/45/2024 99:00:00", kSaved, kDay, kDay, false, true},
      {"empty text", "", kSaved, kDay, kDay, false, true},
      {"negative cap", UtcTimeText::Format(kSaved), kSaved + 10, -5, 0, false, false},
      {"clock at its lowest", UtcTimeText::Format(kSaved), std::numeric_limits<int64_t>::min(), kDay, 0, true, false},
      {"clock at its highest", UtcTimeText::Format(kSaved), std::numeric_limits<int64_t>::max(), kDay, kDay, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const ElapsedSince e = ElapsedSince::Measure(c.saved, c.now, c.cap);
    EXPECT_EQ(e.seconds, c.seconds);
    EXPECT_EQ(e.clockMovedBack, c.movedBack);
    EXPECT_EQ(e.unreadable, c.unreadable);
    // Checked for every row, so the wait stays within 0 to 600 even for garbage text or an extreme
    // clock.
    const int64_t wait = ElapsedSince::RemainingWait(c.saved, 600, c.now);
    EXPECT_GE(wait, 0);
    EXPECT_LE(wait, 600);
  }
  // A cooldown started at the saved time.
  EXPECT_EQ(ElapsedSince::RemainingWait(UtcTimeText::Format(kSaved), 600, kSaved + 100), 500);
  // Exactly 600 seconds elapsed already counts as ready.
  EXPECT_TRUE(ElapsedSince::Ready(UtcTimeText::Format(kSaved), 600, kSaved + 600));
  EXPECT_FALSE(ElapsedSince::Ready(UtcTimeText::Format(kSaved), 600, kSaved - 5 * kDay)) << "set back: wait again";
}

// Needs the fixture because Now reads the engine's clock instead of taking a time.
class ElapsedSinceClock : public DataTest {};

TEST_F(ElapsedSinceClock, EverySavedTimeAgainstAClockSetBackByDays) {
  PlayerData::Load();
  const std::string now = UtcTimeText::Now();
  // Pointers to the static fields let one loop stamp all nine and later loops check them.
  std::string* saved[] = {&PlayerData::_LastTimeOnline,          &PlayerData::_LastTimeSpinLucky,
                          &PlayerData::_LastTimeWatchAdsForFreeDiamonds, &PlayerData::_LastTimeAppearBonusReward,
                          &PlayerData::_LastTimeAppearBonusCurrency,     &PlayerData::_LastTimeMultiRewardCoins,
                          &PlayerData::_LastTimeDailyQuest,              &PlayerData::_LastTimeForSpeedUp,
                          &PlayerData::_LastTimeForMoreCash};
  for (std::string* t : saved) *t = now;
  // The stamps are left alone, so each now lies four days in the future.
  wall->advanceSeconds(-4.0 * kDay);
  for (const std::string* t : saved) {
    SCOPED_TRACE(*t);
    const ElapsedSince e = ElapsedSince::Now(*t, kDay);
    EXPECT_EQ(e.seconds, 0);
    EXPECT_TRUE(e.clockMovedBack);
  }
  // The net move is -4 days + 4 days + 90 s, so 90 seconds have passed since the stamps. Measuring
  // while the clock was set back must not have altered them.
  wall->advanceSeconds(4.0 * kDay + 90);
  for (const std::string* t : saved) EXPECT_EQ(ElapsedSince::Now(*t, kDay).seconds, 90);
}

}  // namespace
