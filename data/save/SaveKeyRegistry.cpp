/*
 * Holds the table of the game's storage keys with the kind and range of their values, and answers
 * whether a key is the game's and whether a value fits it. Build lists the entries, where one
 * pattern can stand for a whole run of numbered keys. TheIndex expands the patterns on first use
 * into full keys that lead back to their entry by position. AllKeys and Find read that index, and
 * Accepts judges a value by the entry Find returned.
 */
#include "data/save/SaveKeyRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "data/constants/GameConfig.h"
#include "data/enums/EquipmentEnums.h"
#include "data/enums/LanguageEnums.h"
#include "data/enums/MissionEnums.h"
#include "data/enums/TutorialEnums.h"
#include "data/save/SaveText.h"
#include "data/save/UtcTimeText.h"

namespace {

using Kind = SaveKeyRegistry::Kind;
using Entry = SaveKeyRegistry::Entry;

// Both bounds are inclusive; without a maximum, any int from min upwards fits.
Entry Int(const char* key, int min, int max = INT_MAX) { return {key, Kind::Int, min, max}; }
Entry Flag(const char* key) { return {key, Kind::Int, 0, 1}; }
// No range is given because Accepts judges texts by their kind alone.
Entry Text(const char* key, Kind kind) { return {key, kind}; }
// The pattern's {} runs from 0 to count - 1, and the range applies to each key of the list.
Entry List(const char* pattern, int count, int min, int max = INT_MAX) { return {pattern, Kind::Int, min, max, count}; }

// A key must be listed here to take part in a save code: one left out is neither exported nor
// deleted by SaveCode::Replace, and a code that contains it is refused.
std::vector<Entry> Build() {
  const int items = GameConfig::TotalItem;
  return {
      // The player's progress.
      Text("PlayerCoins", Kind::Amount), Int("PlayerCoinsUnit", 0),
      Text("PlayerCoca", Kind::Amount), Int("PlayerCocaUnit", 0),
      Text("PlayerFood", Kind::Amount), Int("PlayerFoodUnit", 0),
      Int("PlayerLevelRound", 1), Int("PlayerHighLevelRound", 1),
      Int("PlayerDiamonds", 0), Int("PlayerLevel", 1), Int("PlayerLevelUnlocked", 1, items),
      Int("PlayerTotalTimeSpeedUp", 0), Int("PlayerTotalTimeMoreCash", 0), Int("PlayerTotalTimeMultiRewardCoins", 0),
      Int("PlayerExp", 0), Int("PlayerNumberTurnSpin", 0), Flag("PlayerWatchForSpin"),
      Text("PlayerTimeSpeedUp", Kind::Time), Text("PlayerTimeMoreCash", Kind::Time),
      Text("PlayerTimeOnline", Kind::Time), Text("PlayerTimeSpin", Kind::Time),
      Text("PlayerTimeWatchAdsFreeDiamonds", Kind::Time), Text("PlayerAppearBonus", Kind::Time),
      Text("PlayerMultiRewardCoins", Kind::Time), Text("PlayerTimeDailyQuest", Kind::Time),
      Text("PlayerAppearCurrency", Kind::Time),
      Text("PlayerCountedSpeedUp", Kind::Time), Text("PlayerCountedMoreCash", Kind::Time),
      Text("PlayerLanguage", Kind::Language),
      List("ShopBuyTimeItem-{}", items, 0), List("ShopUpgradeTimeItem-{}", items, 0),
      List("TutorialId-{}", TutorialEnums::GetSizeTutorial(), 0, 1),
      List("MissionId-{}", MissionEnums::GetSize(), 0), List("MissionLevel-{}", MissionEnums::GetSize(), 0),
      List("EquipmentUpgrade-{}", EquipmentEnums::GetLength(), 0),
      Int("LengthUnlockGrid", 0, SaveKeyRegistry::kMaxUnlockGrid),
      List("UnlockGrid-{}", SaveKeyRegistry::kMaxUnlockGrid, 0, 1),
      {"ItemStatic-{}-{}", Kind::Int, -1, items, SaveKeyRegistry::kGridColumns, SaveKeyRegistry::kGridRows},
      Flag("RateOpened"),
      // Settings.
      Flag("IsSoundOn"), Flag("IsMusicOn"), Flag("IsBatteryOn"), Flag("IsNotificationOn"),
      Text("VersionUpdate", Kind::Digits), Int("NumberNotation", 0, 2),
      // Statistics.
      Int("StatTimePlayed", 0), Int("StatSessions", 0), Int("StatMerges", 0), Int("StatBoxesOpened", 0),
      Int("StatEnemiesDestroyed", 0), Int("StatVideosWatched", 0), Int("StatDiamondsEarned", 0),
      Int("StatDiamondsSpent", 0), Text("StatCoinsEarned", Kind::Amount), Int("StatCoinsEarnedUnit", 0),
      Text("StatOfflineTaken", Kind::Amount), Int("StatOfflineTakenUnit", 0),
  };
}

// The keys stand in table order; entryOf maps each to its entry's position in Entries().
struct Index {
  std::vector<std::string> keys;
  std::unordered_map<std::string, size_t> entryOf;
};

const Index& TheIndex() {
  static const Index index = [] {
    Index out;
    const auto& entries = SaveKeyRegistry::Entries();
    for (size_t e = 0; e < entries.size(); ++e) {
      const Entry& entry = entries[e];
      auto add = [&](std::string key) {
        // Copies the key into the map first, since the next line moves it away.
        out.entryOf.emplace(key, e);
        out.keys.push_back(std::move(key));
      };
      // A count of 0 marks a plain key, so its pattern is used as it stands, without formatting.
      if (entry.firstCount == 0) {
        add(entry.pattern);
      } else if (entry.secondCount == 0) {
        for (int i = 0; i < entry.firstCount; ++i) add(fmt::format(fmt::runtime(entry.pattern), i));
      } else {
        // With 2 columns and 3 rows this would add 6 keys, from "ItemStatic-0-0" to
        // "ItemStatic-1-2".
        for (int i = 0; i < entry.firstCount; ++i)
          for (int j = 0; j < entry.secondCount; ++j) add(fmt::format(fmt::runtime(entry.pattern), i, j));
      }
    }
    return out;
  }();
  return index;
}

bool AcceptsText(Kind kind, const std::string& text) {
  // The length is tested first, so an overlong text is never parsed.
  if (text.size() > SaveKeyRegistry::kMaxTextLength) return false;
  switch (kind) {
    case Kind::Amount: {
      const auto v = SaveText::ParseDouble(text);
      // The parsed number may still be infinite or NaN, which no amount can be; zero is accepted.
      return v && std::isfinite(*v) && *v >= 0;
    }
    case Kind::Time:
      return UtcTimeText::Parse(text).has_value();
    case Kind::Language:
      return std::find(LanguageEnums::LanguageKey.begin(), LanguageEnums::LanguageKey.end(), text) !=
             LanguageEnums::LanguageKey.end();
    case Kind::Digits:
      // Eighteen digits at most keep the number within a signed 64-bit integer. Leading zeros are
      // allowed.
      return !text.empty() && text.size() <= 18 &&
             std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Accepts handles integers itself, so this case only completes the switch and ends in a
    // refusal.
    case Kind::Int:
      break;
  }
  return false;
}

}  // namespace

// Built once and not changed afterwards, so the pointers Find returns into it stay valid.
const std::vector<Entry>& SaveKeyRegistry::Entries() {
  static const std::vector<Entry> entries = Build();
  return entries;
}

const std::vector<std::string>& SaveKeyRegistry::AllKeys() { return TheIndex().keys; }

// Expects a full key: "MissionId-0" can be found, the pattern "MissionId-{}" cannot. An unknown
// key gives nullptr.
const Entry* SaveKeyRegistry::Find(std::string_view key) {
  const Index& index = TheIndex();
  auto it = index.entryOf.find(std::string(key));
  return it == index.entryOf.end() ? nullptr : &Entries()[it->second];
}

// A value of the wrong type makes get_if return null and is refused without conversion. For
// NumberNotation, with its range of 0 to 2, the number 2 fits, but 3 and the text "2" do not. Each
// key is judged alone: LengthUnlockGrid is not compared with the UnlockGrid keys.
bool SaveKeyRegistry::Accepts(const Entry& entry, const Value& value) {
  if (entry.kind == Kind::Int) {
    const int* n = std::get_if<int>(&value);
    return n && *n >= entry.min && *n <= entry.max;
  }
  const std::string* text = std::get_if<std::string>(&value);
  return text && AcceptsText(entry.kind, *text);
}
