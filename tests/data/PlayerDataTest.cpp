/*
 * Checks how the player's progress moves between PlayerData's static fields and the key-value
 * store. Load fills the fields, replacing missing or damaged values by defaults; the save
 * functions write them back, some of them only when something relevant changed. The fixture's
 * store logs every write, so tests clear that log and then compare exactly what a call wrote. Load
 * comes before the saves that compare with earlier values, because it sets what they compare
 * against. The last tests cover the text forms of numbers and UTC times that the save relies on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "data/save/SaveText.h"
#include "data/save/UtcTimeText.h"
#include "engine/log/Logger.h"
#include "tests/data/DataTestFixture.h"

using MissionId = MissionEnums::MissionId;
using TutorialId = TutorialEnums::TutorialId;
using AbilityId = EquipmentEnums::AbilityId;

class SaveData : public DataTest {};

TEST_F(SaveData, FirstRunDefaultsAndNothingWritten) {
  PlayerData::Load();
  EXPECT_EQ(PlayerData::Coins, 0);
  EXPECT_EQ(PlayerData::CoinUnit, 0);
  EXPECT_EQ(PlayerData::Level, 1);
  EXPECT_EQ(PlayerData::LevelRound, 1);
  EXPECT_EQ(PlayerData::HighLevelRound, 1);
  EXPECT_EQ(PlayerData::LastLevelUnlocked, 1);
  EXPECT_EQ(PlayerData::Diamonds, 0);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 3);
  EXPECT_FALSE(PlayerData::IsWatchAdsForSpin);
  // The last online time has its own default; the times in the loop below all start at 01/01/2000.
  EXPECT_EQ(PlayerData::_LastTimeOnline, "03/07/2024 14:05:09");
  for (const std::string* t : {&PlayerData::_LastTimeSpinLucky, &PlayerData::_LastTimeForSpeedUp,
                               &PlayerData::_LastTimeForMoreCash, &PlayerData::_LastTimeWatchAdsForFreeDiamonds,
                               &PlayerData::_LastTimeAppearBonusReward, &PlayerData::_LastTimeMultiRewardCoins,
                               &PlayerData::_LastTimeDailyQuest, &PlayerData::_LastTimeAppearBonusCurrency})
    EXPECT_EQ(*t, "01/01/2000");
  EXPECT_EQ(PlayerData::DefaultLanguage, "zh-CN");
  // One counter per shop item level, 30 in all, each starting at zero.
  EXPECT_EQ(PlayerData::ShopItemProfitPercent, std::vector<int>(30, 0));
  EXPECT_EQ(PlayerData::ShopItemUpgradeProfitPercent.size(), 30u);
  EXPECT_EQ(PlayerData::TutorialId.size(), 9u);
  EXPECT_EQ(PlayerData::MissionId.size(), 11u);
  EXPECT_EQ(PlayerData::MissionLevel.size(), 11u);
  EXPECT_EQ(PlayerData::EquipmentUpgrade.size(), 10u);
  EXPECT_EQ(PlayerData::length_unlock_grid, 0);
  EXPECT_TRUE(PlayerData::UnlockGrid.empty());
  EXPECT_FALSE(PlayerData::IsOpenRate);
  EXPECT_TRUE(Contains::IsSoundOn);
  EXPECT_TRUE(Contains::IsMusicOn);
  EXPECT_TRUE(Contains::IsNotificationOn);
  EXPECT_FALSE(Contains::IsBatteryOn);
  EXPECT_EQ(Contains::LastVersionUpdate.Get(), "2019052801");
  // Loading defaults must not store them, so a first run leaves the store as it was.
  EXPECT_TRUE(store->writes.empty());
}

TEST_F(SaveData, AmountsAreWrittenOnlyWhenTheWholeNumberOrTheUnitChanges) {
  PlayerData::Load();
  // Pointers to the static fields and their save function let the same steps run on all three
  // currencies.
  struct Amount {
    double* value;
    int* unit;
    void (*save)();
    const char* key;
    const char* unitKey;
  };
  const Amount amounts[] = {
      {&PlayerData::Coins, &PlayerData::CoinUnit, &PlayerData::SaveCoins, "PlayerCoins", "PlayerCoinsUnit"},
      {&PlayerData::Coca, &PlayerData::CocaUnit, &PlayerData::SaveCoca, "PlayerCoca", "PlayerCocaUnit"},
      {&PlayerData::Food, &PlayerData::FoodUnit, &PlayerData::SaveFood, "PlayerFood", "PlayerFoodUnit"},
  };
  using Writes = std::vector<std::pair<std::string, std::string>>;
  for (const Amount& a : amounts) {
    SCOPED_TRACE(a.key);
    *a.value = 12.3;
    a.save();
    EXPECT_EQ(store->writes, (Writes{{a.key, "12.3"}}));
    // Cleared after each step, so that the next comparison sees just the writes of one save.
    store->writes.clear();
    *a.value = 12.9;
    a.save();
    EXPECT_TRUE(store->writes.empty());
    *a.value = 13.0;
    a.save();
    EXPECT_EQ(store->writes, (Writes{{a.key, "13"}}));
    store->writes.clear();
    *a.unit = 1;
    a.save();
    EXPECT_EQ(store->writes, (Writes{{a.unitKey, "1"}}));
    store->writes.clear();
    *a.value = 13.5;
    *a.unit = 1;
    a.save();
    EXPECT_TRUE(store->writes.empty());
  }
}

// Both 3e9 and 4e9 exceed the 32-bit maximum of 2147483647. If the whole parts were compared in 32
// bits, the two could look equal and the second save would be lost.
TEST_F(SaveData, AmountsBeyondThirtyTwoBitsStillCountAsChanges) {
  PlayerData::Load();
  PlayerData::Coins = 3e9;
  PlayerData::SaveCoins();
  PlayerData::Coins = 4e9;
  PlayerData::SaveCoins();
  EXPECT_EQ(store->getString("PlayerCoins"), "4000000000");
  store->writes.clear();
  PlayerData::Coins = std::numeric_limits<double>::infinity();
  PlayerData::SaveCoins();
  PlayerData::Coins = -std::numeric_limits<double>::infinity();
  PlayerData::SaveCoins();  // every non-finite number counts as the same smallest integer
  // The first infinity differs from 4e9 and is written; the negative one compares equal to it and
  // is not.
  EXPECT_EQ(store->writes.size(), 1u);
}

// A round below the record (5 against 7) changes and writes nothing. An equal round (7 against 7)
// is written although the value stays, and 9 against 7 raises the record to 9 before writing.
TEST_F(SaveData, HighLevelRoundOnlyRises) {
  PlayerData::Load();
  struct Case {
    int round, high, expectedHigh;
    bool written;
  };
  for (Case c : {Case{5, 7, 7, false}, Case{7, 7, 7, true}, Case{9, 7, 9, true}}) {
    store->writes.clear();
    PlayerData::LevelRound = c.round;
    PlayerData::HighLevelRound = c.high;
    PlayerData::SaveHighLevelRound();
    EXPECT_EQ(PlayerData::HighLevelRound, c.expectedHigh);
    EXPECT_EQ(store->writes.size(), c.written ? 1u : 0u) << c.round << " vs " << c.high;
  }
  EXPECT_EQ(store->getInt("PlayerHighLevelRound"), 9);
}

// Flags are stored as integers and just 1 counts as true, so 2, 5 and 7 all read as false. That
// holds even for IsSoundOn, which is true when its key is missing: a stored odd value does not
// bring back the default.
TEST_F(SaveData, FlagsReadTrueOnlyForOne) {
  store->setInt("TutorialId-3", 2);
  store->setInt("TutorialId-4", 1);
  store->setInt("PlayerWatchForSpin", 2);
  store->setInt("RateOpened", 7);
  store->setInt("IsSoundOn", 5);
  PlayerData::Load();
  // The number in the key is the tutorial's enum value, so a reordered enum would read other
  // players' flags.
  EXPECT_FALSE(PlayerData::IsTutorialCompleted(TutorialId::HowToMerge));
  EXPECT_TRUE(PlayerData::IsTutorialCompleted(TutorialId::HowToTouchItemBack));
  EXPECT_FALSE(PlayerData::IsWatchAdsForSpin);
  EXPECT_FALSE(PlayerData::IsOpenRate);
  EXPECT_FALSE(Contains::IsSoundOn);
}

// Grid cells have no copy in PlayerData that must be loaded first: each call goes straight to the
// store, which is why this test skips Load. A cell without a key reads as -1.
TEST_F(SaveData, GridCellsAreReadAndWrittenDirectly) {
  EXPECT_EQ(PlayerData::LoadLevelItemStatic(2, 3), -1);
  PlayerData::SaveItemStatic(7, 2, 3);
  EXPECT_EQ(store->getInt("ItemStatic-2-3", 0), 7);
  EXPECT_EQ(PlayerData::LoadLevelItemStatic(2, 3), 7);
  PlayerData::SaveItemStatic(-1, 2, 3);
  // The value -1 is really stored, not removed; with the key gone, this call would return its
  // default 0.
  EXPECT_EQ(store->getInt("ItemStatic-2-3", 0), -1);
  // The two indices are not interchangeable: cell 3-2 was not touched by writing 2-3.
  EXPECT_EQ(PlayerData::LoadLevelItemStatic(3, 2), -1);
}

// Positions count from 1 but keys and the vector from 0, so position 3 is stored as UnlockGrid-2.
// Growing pads the skipped positions with 0 in memory and does not write them; the stored length
// is what makes the later load cover them.
TEST_F(SaveData, UnlockGridGrowsAndWritesItsLengthFirst) {
  PlayerData::Load();
  PlayerData::SaveUnlockState(3, true);
  EXPECT_EQ(store->WrittenKeys(), (std::vector<std::string>{"LengthUnlockGrid", "UnlockGrid-2"}));
  EXPECT_EQ(PlayerData::UnlockGrid, (std::vector<int>{0, 0, 1}));
  EXPECT_TRUE(PlayerData::GetUnlockState(3));
  EXPECT_FALSE(PlayerData::GetUnlockState(2));
  // A position past the end reads as locked instead of throwing.
  EXPECT_FALSE(PlayerData::GetUnlockState(4));
  store->writes.clear();
  PlayerData::SaveUnlockState(1, true);
  // Position 1 already fits into the grid of three, so the length is not written again.
  EXPECT_EQ(store->WrittenKeys(), (std::vector<std::string>{"UnlockGrid-0"}));
}

TEST_F(SaveData, ShopCountersExtendPastTheKnownLevels) {
  PlayerData::Load();
  // Level 31 maps to index 30, one past the 30 known levels, so the list grows to 31 entries.
  PlayerData::SaveItemProfitCoefficient(31, 4);
  EXPECT_EQ(PlayerData::ShopItemProfitPercent.size(), 31u);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(31), 4);
  EXPECT_EQ(store->getInt("ShopBuyTimeItem-30"), 4);
  PlayerData::SaveItemUpgradeProfitCoefficient(1, 2);
  EXPECT_EQ(store->getInt("ShopUpgradeTimeItem-0"), 2);
  // Reading does not grow the lists: level 0 would be index -1, and mission 11 lies past the last
  // of the 11 entries, 0 to 10. Both throw.
  EXPECT_THROW(PlayerData::GetNumberUpgradeItemProfitCoefficient(0), std::out_of_range);
  EXPECT_THROW(PlayerData::GetMissionValue(static_cast<MissionId>(11)), std::out_of_range);
}

// One bad entry must not cost the player the rest of the save. Each damaged value takes its own
// default while its healthy neighbours, such as the 42 diamonds, load normally.
TEST_F(SaveData, DamagedValueFallsBackAloneAndIsLoggedWithItsKey) {
  store->setString("PlayerCoins", "12,5 coins");
  store->setString("PlayerCoca", "77.5");
  store->setString("PlayerFood", "nan");
  store->setString("PlayerLevel", "five");  // stored with the wrong type
  store->setInt("PlayerDiamonds", 42);
  store->setString("PlayerTimeSpin", "yesterday");
  // February 30 has the right form but is no real day, so it counts as damaged.
  store->setString("PlayerTimeOnline", "02/30/2024 10:00:00");
  store->setString("PlayerTimeDailyQuest", "03/01/2024 08:00:00");
  // A negative length would make no usable grid; it loads as 0.
  store->setInt("LengthUnlockGrid", -4);
  store->setInt("MissionLevel-2", 3);
  // Drops the writes made by the seeding above, so that the final check sees those of Load alone.
  store->writes.clear();

  // The capture has to exist before Load runs, or the messages would be missed.
  engine::ScopedLogCapture log;
  PlayerData::Load();
  EXPECT_EQ(PlayerData::Coins, 0);
  EXPECT_EQ(PlayerData::Coca, 77.5);
  EXPECT_EQ(PlayerData::Food, 0);
  EXPECT_EQ(PlayerData::Level, 1);
  EXPECT_EQ(PlayerData::Diamonds, 42);
  EXPECT_EQ(PlayerData::_LastTimeSpinLucky, "01/01/2000");
  // A damaged online time gets the same default as on a first run, not the 01/01/2000 of the other
  // times.
  EXPECT_EQ(PlayerData::_LastTimeOnline, "03/07/2024 14:05:09");
  EXPECT_EQ(PlayerData::_LastTimeDailyQuest, "03/01/2024 08:00:00");
  EXPECT_EQ(PlayerData::length_unlock_grid, 0);
  EXPECT_EQ(PlayerData::GetMissionLevel(MissionId::GetBonus), 3);
  // The key is matched with its quotes, so a longer key that contains it does not count.
  for (const char* key : {"PlayerCoins", "PlayerFood", "PlayerLevel", "PlayerTimeSpin", "PlayerTimeOnline", "LengthUnlockGrid"})
    EXPECT_TRUE(log.contains(std::string("\"") + key + "\"")) << key;
  EXPECT_FALSE(log.contains("PlayerCoca"));
  EXPECT_TRUE(store->writes.empty());
  EXPECT_EQ(store->getString("PlayerCoins"), "12,5 coins");  // kept until the game changes it
}

// Gives every field a value unlike its default, saves it, restarts and reads it back. The times
// differ from each other almost throughout, so two swapped keys would show up. A new saved field
// needs its line in all three parts: assignment, save and check.
TEST_F(SaveData, EveryKeySurvivesARestart) {
  PlayerData::Load();
  PlayerData::Coins = 1234.5;
  PlayerData::CoinUnit = 3;
  // Large enough to need the exponent form, which has to survive the trip through text as well.
  PlayerData::Coca = 1e16;
  PlayerData::CocaUnit = 2;
  PlayerData::Food = 2.25;
  PlayerData::FoodUnit = 1;
  PlayerData::LevelRound = 6;
  // Deliberately below LevelRound: saving raises it to 6, and that is the value expected after the
  // restart.
  PlayerData::HighLevelRound = 4;
  PlayerData::Diamonds = 99;
  PlayerData::Level = 8;
  PlayerData::LastLevelUnlocked = 12;
  PlayerData::TotalTimeSpeedUp = 300;
  PlayerData::TotalTimeMoreCash = 600;
  PlayerData::TotalTimeMultiRewardCoins = 90;
  PlayerData::Exp = 17;
  PlayerData::_LastNumberTurnSpin = 1;
  PlayerData::_LastTimeOnline = "03/07/2024 14:05:09";
  PlayerData::_LastTimeSpinLucky = "03/07/2024 13:00:00";
  PlayerData::_LastTimeWatchAdsForFreeDiamonds = "03/06/2024 01:02:03";
  PlayerData::_LastTimeAppearBonusReward = "03/05/2024 23:59:59";
  PlayerData::_LastTimeAppearBonusCurrency = "02/29/2024 12:00:00";
  PlayerData::_LastTimeMultiRewardCoins = "01/31/2024 00:00:01";
  PlayerData::_LastTimeDailyQuest = "03/07/2024 00:00:00";
  PlayerData::_LastTimeForSpeedUp = "12/31/2023 18:30:00";
  PlayerData::_LastTimeForMoreCash = "11/11/2023 11:11:11";
  PlayerData::DefaultLanguage = "en";
  for (auto save : {&PlayerData::SaveCoins, &PlayerData::SaveCoca, &PlayerData::SaveFood, &PlayerData::SaveDiamonds,
                    &PlayerData::SaveLevel, &PlayerData::SaveExp, &PlayerData::SaveUnlockItemLevel,
                    &PlayerData::SaveLevelRound, &PlayerData::SaveHighLevelRound, &PlayerData::SaveTotalTimeSpeedUp,
                    &PlayerData::SaveTotalTimeMoreCash, &PlayerData::SaveTotalTimeMultiRewardCoins,
                    &PlayerData::SaveLastTimeOnline, &PlayerData::SaveLastTimeSpinLucky,
                    &PlayerData::SaveLastTimeWatchAdsForFreeDiamonds, &PlayerData::SaveLastTimeAppearBonusReward,
                    &PlayerData::SaveLastTimeAppearBonusCurrency, &PlayerData::SaveLastTimeMultiRewardCoins,
                    &PlayerData::SaveTimeDailyQuest, &PlayerData::SaveTimeForSpeedUp, &PlayerData::SaveTimeForMoreCash,
                    &PlayerData::SaveNumberTurnSpin, &PlayerData::SaveDefaultLanguage})
    save();
  PlayerData::SaveSateWatchAdsForSpin(true);
  PlayerData::SaveTutorial(TutorialId::HowToSpin, true);
  PlayerData::SaveMissionValue(MissionId::TapOnBox, 14);
  PlayerData::SaveMissionLevel(MissionId::Merge, 2);
  PlayerData::SaveEquipmentUpgrade(AbilityId::IncreaseDamage, 5);
  PlayerData::SaveItemProfitCoefficient(30, 11);
  PlayerData::SaveItemUpgradeProfitCoefficient(2, 6);
  PlayerData::SaveUnlockState(5, true);
  // These fields need no save call; the assignment itself has to reach the store for the checks
  // after the restart to hold.
  PlayerData::IsOpenRate = true;
  Contains::IsMusicOn = false;
  Contains::IsBatteryOn = true;
  Contains::LastVersionUpdate = "2019060101";
  EXPECT_EQ(store->getString("PlayerCoca"), "1E+16");
  EXPECT_EQ(store->getString("PlayerCoins"), "1234.5");

  // Moves the clock on by an hour, so that an online time filled in from the clock could not pass
  // for the stored 14:05:09.
  wall->advanceSeconds(3600);
  Restart();
  // The checks below read the fields that this Load refills from the store, not those assigned
  // above.
  PlayerData::Load();
  EXPECT_EQ(PlayerData::Coins, 1234.5);
  EXPECT_EQ(PlayerData::CoinUnit, 3);
  EXPECT_EQ(PlayerData::Coca, 1e16);
  EXPECT_EQ(PlayerData::CocaUnit, 2);
  EXPECT_EQ(PlayerData::Food, 2.25);
  EXPECT_EQ(PlayerData::FoodUnit, 1);
  EXPECT_EQ(PlayerData::LevelRound, 6);
  EXPECT_EQ(PlayerData::HighLevelRound, 6);
  EXPECT_EQ(PlayerData::Diamonds, 99);
  EXPECT_EQ(PlayerData::Level, 8);
  EXPECT_EQ(PlayerData::LastLevelUnlocked, 12);
  EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 300);
  EXPECT_EQ(PlayerData::TotalTimeMoreCash, 600);
  EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 90);
  EXPECT_EQ(PlayerData::Exp, 17);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 1);
  EXPECT_TRUE(PlayerData::IsWatchAdsForSpin);
  EXPECT_EQ(PlayerData::_LastTimeOnline, "03/07/2024 14:05:09");
  EXPECT_EQ(PlayerData::_LastTimeSpinLucky, "03/07/2024 13:00:00");
  EXPECT_EQ(PlayerData::_LastTimeWatchAdsForFreeDiamonds, "03/06/2024 01:02:03");
  EXPECT_EQ(PlayerData::_LastTimeAppearBonusReward, "03/05/2024 23:59:59");
  EXPECT_EQ(PlayerData::_LastTimeAppearBonusCurrency, "02/29/2024 12:00:00");
  EXPECT_EQ(PlayerData::_LastTimeMultiRewardCoins, "01/31/2024 00:00:01");
  EXPECT_EQ(PlayerData::_LastTimeDailyQuest, "03/07/2024 00:00:00");
  EXPECT_EQ(PlayerData::_LastTimeForSpeedUp, "12/31/2023 18:30:00");
  EXPECT_EQ(PlayerData::_LastTimeForMoreCash, "11/11/2023 11:11:11");
  EXPECT_EQ(PlayerData::DefaultLanguage, "en");
  EXPECT_TRUE(PlayerData::IsTutorialCompleted(TutorialId::HowToSpin));
  // A neighbouring tutorial that was not saved must still read as open.
  EXPECT_FALSE(PlayerData::IsTutorialCompleted(TutorialId::HowToMerge));
  EXPECT_EQ(PlayerData::GetMissionValue(MissionId::TapOnBox), 14);
  EXPECT_EQ(PlayerData::GetMissionLevel(MissionId::Merge), 2);
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(AbilityId::IncreaseDamage), 5);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(30), 11);
  EXPECT_EQ(PlayerData::GetNumberUpgradeItemProfitCoefficient(2), 6);
  // Unlocking position 5 alone set the length to 5, and position 4 came back locked although no
  // value was written for it.
  EXPECT_EQ(PlayerData::length_unlock_grid, 5);
  EXPECT_TRUE(PlayerData::GetUnlockState(5));
  EXPECT_FALSE(PlayerData::GetUnlockState(4));
  EXPECT_TRUE(PlayerData::IsOpenRate);
  EXPECT_FALSE(Contains::IsMusicOn);
  EXPECT_TRUE(Contains::IsBatteryOn);
  // Not assigned in this test, so it shows that saving the other two switches left this one at its
  // default.
  EXPECT_TRUE(Contains::IsSoundOn);
  EXPECT_EQ(Contains::LastVersionUpdate.Get(), "2019060101");
  // The loaded amounts are the new shadows: an unchanged save writes nothing.
  store->writes.clear();
  PlayerData::SaveCoins();
  PlayerData::SaveCoca();
  EXPECT_TRUE(store->writes.empty());
}

// The type of the default picks the overload, so a value must be read with the type it was saved
// with. The float 0.5 has an exact binary form, which makes the plain equality below valid.
TEST_F(SaveData, GenericPrefsPassThrough) {
  PlayerData::SavePref("a", "text");
  PlayerData::SavePref("b", 12);
  PlayerData::SavePref("c", 0.5f);
  EXPECT_EQ(PlayerData::LoadPref("a", ""), "text");
  EXPECT_EQ(PlayerData::LoadPref("b", 0), 12);
  EXPECT_EQ(PlayerData::LoadPref("c", 0.0f), 0.5f);
  EXPECT_EQ(PlayerData::LoadPref("missing", 3), 3);
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 becomes "0.3". Longer numbers are
// rounded, so 123456789012345678 keeps 1.23456789012346 and loses the rest. Negative zero loses
// its sign, and exponents carry a sign and at least two digits.
TEST(SaveTextForms, DoublesInTheGeneralFormWithFifteenDigits) {
  struct Case {
    double value;
    const char* text;
  };
  for (Case c : {Case{1234.5, "1234.5"}, Case{0, "0"}, Case{-0.0, "0"}, Case{1e16, "1E+16"}, Case{13.0, "13"},
                 Case{0.1 + 0.2, "0.3"}, Case{123456789012345678.0, "1.23456789012346E+17"}, Case{1e-5, "1E-05"},
                 Case{999999.999, "999999.999"}, Case{-2.5, "-2.5"}})
    EXPECT_EQ(SaveText::FormatDouble(c.value), c.text);
  // The whole text has to be a number: a comma, a trailing letter or a second sign rejects it
  // instead of yielding the part before it. Spaces around a number are accepted, as the last line
  // shows.
  for (const char* bad : {"", "abc", "1,5", "12.3x", "--1"}) EXPECT_FALSE(SaveText::ParseDouble(bad)) << bad;
  EXPECT_EQ(*SaveText::ParseDouble("1E+16"), 1e16);
  EXPECT_EQ(*SaveText::ParseDouble(" 12.5 "), 12.5);
}

// The largest double is in the list because rounding it to fifteen digits gives
// 1.79769313486232E+308, which lies above the double range and would not read back as finite. The
// written text must therefore stay slightly below it.
TEST(SaveTextForms, NumbersThatAreNotFiniteAreWrittenAsTheLargestThatReadsBack) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {inf, std::numeric_limits<double>::quiet_NaN(), -inf, std::numeric_limits<double>::max()}) {
    SCOPED_TRACE(v);
    const std::string text = SaveText::FormatDouble(v);
    const auto back = SaveText::ParseDouble(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_TRUE(std::isfinite(*back));
    EXPECT_GT(std::abs(*back), 1e308);
    // Compares two truth values: negative infinity alone may come back negative, so NaN ends up as
    // a large positive number.
    EXPECT_EQ(*back < 0, v == -inf);
  }
}

// Format writes date and time, while Parse also takes a bare date and reads it as midnight UTC. A
// time at midnight therefore comes back in the long form, not as it may have been stored.
TEST(SaveTextForms, TimestampsInBothFormsAndNothingElse) {
  EXPECT_EQ(UtcTimeText::Format(1709820309), "03/07/2024 14:05:09");
  EXPECT_EQ(UtcTimeText::Parse("03/07/2024 14:05:09"), 1709820309);
  EXPECT_EQ(UtcTimeText::Parse("01/01/2000"), 946684800);  // midnight UTC
  // 2024 is a leap year, so February 29 is valid; this is the last second before March 1.
  EXPECT_EQ(UtcTimeText::Parse("02/29/2024 23:59:59"), 1709251199);
  EXPECT_EQ(UtcTimeText::Format(946684800), "01/01/2000 00:00:00");
  // Rejected are impossible months, days and hours, a time without seconds, another field order,
  // trailing characters, empty text and unpadded fields with a suffix.
  for (const char* bad : {"13/01/2000", "02/30/2023", "01/01/2000 24:00:00", "01/01/2000 10:00", "2000-01-01",
                          "01/01/2000x", "", "1/1/2000 1:2:3 pm"})
    EXPECT_FALSE(UtcTimeText::Parse(bad)) << bad;
}
