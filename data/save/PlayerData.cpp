/*
 * Keeps the player's progress in class-wide fields and mirrors it to storage through SaveStore.
 * Load fills the fields, sizes the lists from enum and config counts and falls back to defaults.
 * After that, most Save methods write what the field already holds, while those that take an id or
 * level update the list entry and its key together. Load has to run first, because it gives the
 * lists their saved contents and sizes.
 */
#include "data/save/PlayerData.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <stdexcept>

#include "data/constants/GameConfig.h"
#include "data/enums/LanguageEnums.h"
#include "data/save/SaveStore.h"
#include "data/save/SaveText.h"
#include "data/save/UtcTimeText.h"

namespace {
constexpr const char* kNoTime = UtcTimeText::Default;
// More grid levels than any board has; a larger stored count is a damaged save.
constexpr int kMaxUnlockGrid = 1024;

// "nan" and "inf" parse, but no amount the game writes is either: a damaged save.
bool IsNumberText(const std::string& s) {
  const auto v = SaveText::ParseDouble(s);
  return v && std::isfinite(*v);
}
bool IsTimeText(const std::string& s) { return UtcTimeText::Parse(s).has_value(); }

double ReadDouble(std::string_view key) {
  // The dereference relies on ReadText giving back either text that IsNumberText accepted or the
  // "0" default, both of which parse.
  return *SaveText::ParseDouble(SaveStore::ReadText(key, "0", IsNumberText));
}

std::string ReadTime(std::string_view key, const std::string& defaultValue) {
  return SaveStore::ReadText(key, defaultValue, IsTimeText);
}

// Reads one stored integer per index, with the index put into the pattern's placeholder; an entry
// without a stored value is 0. The pattern arrives as a parameter, so fmt needs it marked as a
// runtime string.
std::vector<int> ReadList(const char* pattern, int count) {
  std::vector<int> list(static_cast<size_t>(count), 0);
  for (int i = 0; i < count; ++i) list[static_cast<size_t>(i)] = SaveStore::ReadInt(fmt::format(fmt::runtime(pattern), i), 0);
  return list;
}

// The whole part that decides whether an amount changed enough to be written;
// a number that is not finite counts as the smallest integer.
double WholePart(double v) { return std::isfinite(v) ? std::trunc(v) : static_cast<double>(INT_MIN); }

// The shadows hold the values last written, or those taken over by Load. Because the shadow stays
// put when nothing is written, small gains add up against it: from 12.3, a save at 12.9 writes
// nothing and one at 13.0 writes. The number and its unit are compared and written independently.
void SaveAmount(double value, int unit, double& shadow, int& shadowUnit, const char* key, const char* unitKey) {
  if (WholePart(value) != WholePart(shadow)) {
    SaveStore::WriteText(key, SaveText::FormatDouble(value));
    shadow = value;
  }
  if (unit != shadowUnit) {
    SaveStore::WriteInt(unitKey, unit);
    shadowUnit = unit;
  }
}

// Checks a position before it is used and throws with the allowed range in the message. An empty
// list rejects every index, which is what happens when an entry is asked for before the list has
// been loaded.
size_t Index(int i, const std::vector<int>& list, const char* what) {
  if (i < 0 || static_cast<size_t>(i) >= list.size())
    throw std::out_of_range(fmt::format("{} index {} outside 0..{}", what, i, static_cast<int>(list.size()) - 1));
  return static_cast<size_t>(i);
}

// Unlike Index, this accepts positions past the end: writing index 5 to a list of 3 grows it to 6,
// with 3 and 4 set to 0. Only the entry itself is stored, since a missing key reads back as 0
// anyway.
void SetListEntry(std::vector<int>& list, int index, int value, const char* pattern) {
  if (index < 0) throw std::out_of_range(fmt::format("negative index {} for {}", index, pattern));
  if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1, 0);
  list[static_cast<size_t>(index)] = value;
  SaveStore::WriteInt(fmt::format(fmt::runtime(pattern), index), value);
}

std::string ItemStaticKey(int xColumn, int yRow) { return fmt::format("ItemStatic-{}-{}", xColumn, yRow); }
}  // namespace

void PlayerData::Load() {
  Coins = ReadDouble("PlayerCoins");
  CoinUnit = SaveStore::ReadInt("PlayerCoinsUnit", 0);
  Food = ReadDouble("PlayerFood");
  FoodUnit = SaveStore::ReadInt("PlayerFoodUnit", 0);
  LastLevelUnlocked = SaveStore::ReadInt("PlayerLevelUnlocked", 1);
  Diamonds = SaveStore::ReadInt("PlayerDiamonds", 0);
  Coca = ReadDouble("PlayerCoca");
  CocaUnit = SaveStore::ReadInt("PlayerCocaUnit", 0);
  Level = SaveStore::ReadInt("PlayerLevel", 1);
  LevelRound = SaveStore::ReadInt("PlayerLevelRound", 1);
  HighLevelRound = SaveStore::ReadInt("PlayerHighLevelRound", 1);
  TotalTimeSpeedUp = SaveStore::ReadInt("PlayerTotalTimeSpeedUp", 0);
  TotalTimeMoreCash = SaveStore::ReadInt("PlayerTotalTimeMoreCash", 0);
  TotalTimeMultiRewardCoins = SaveStore::ReadInt("PlayerTotalTimeMultiRewardCoins", 0);
  Exp = SaveStore::ReadInt("PlayerExp", 0);

  // Position 0 belongs to item level 1; the getters and setters subtract one to match.
  ShopItemProfitPercent = ReadList("ShopBuyTimeItem-{}", GameConfig::TotalItem);
  ShopItemUpgradeProfitPercent = ReadList("ShopUpgradeTimeItem-{}", GameConfig::TotalItem);

  // The shadows start from the loaded values, so saving coins or coca that have not changed since
  // the load writes nothing.
  _LastCoinSaved = Coins;
  _LastCoinUnitSaved = CoinUnit;
  _LastCocaSaved = Coca;
  _LastCocaUnitSaved = CocaUnit;
  LastFoodSaved = 0;
  LastFoodUnitSaved = 0;

  // Falls back to the current time, so a new player is not credited with time away. The other
  // times fall back to kNoTime, which lies far in the past and lets their waits count as over.
  _LastTimeOnline = ReadTime("PlayerTimeOnline", UtcTimeText::Now());
  _LastTimeSpinLucky = ReadTime("PlayerTimeSpin", kNoTime);
  _LastNumberTurnSpin = SaveStore::ReadInt("PlayerNumberTurnSpin", GameConfig::MaxNumberTurnForSpin);
  _LastTimeWatchAdsForFreeDiamonds = ReadTime("PlayerTimeWatchAdsFreeDiamonds", kNoTime);
  _LastTimeAppearBonusReward = ReadTime("PlayerAppearBonus", kNoTime);
  _LastTimeMultiRewardCoins = ReadTime("PlayerMultiRewardCoins", kNoTime);
  _LastTimeDailyQuest = ReadTime("PlayerTimeDailyQuest", kNoTime);
  _LastTimeAppearBonusCurrency = ReadTime("PlayerAppearCurrency", kNoTime);
  _LastTimeForSpeedUp = ReadTime("PlayerTimeSpeedUp", kNoTime);
  _LastTimeForMoreCash = ReadTime("PlayerTimeMoreCash", kNoTime);

  // Each list position is the enum value and is also part of the stored key, so renumbering an
  // enum would attach saved progress to a different entry. An entry added at the end simply reads
  // as 0.
  TutorialId = ReadList("TutorialId-{}", TutorialEnums::GetSizeTutorial());
  DefaultLanguage = SaveStore::ReadText("PlayerLanguage", LanguageEnums::GetLanguageSupportDefault());
  MissionId = ReadList("MissionId-{}", MissionEnums::GetSize());
  MissionLevel = ReadList("MissionLevel-{}", MissionEnums::GetSize());
  EquipmentUpgrade = ReadList("EquipmentUpgrade-{}", EquipmentEnums::GetLength());

  // The count must be known before the grid is read, as it says how many keys to look up. It also
  // sizes the list, so a negative or huge value has to be caught here: 1024 is accepted, 1025 is
  // reported and treated as no grid levels.
  length_unlock_grid = SaveStore::ReadInt("LengthUnlockGrid", 0);
  if (length_unlock_grid < 0 || length_unlock_grid > kMaxUnlockGrid) {
    SaveStore::ReportUnreadable("LengthUnlockGrid");
    length_unlock_grid = 0;
  }
  UnlockGrid = ReadList("UnlockGrid-{}", length_unlock_grid);

  IsWatchAdsForSpin = SaveStore::ReadFlag("PlayerWatchForSpin", false);
  // Set last, once every field has its value.
  loaded_ = true;
}

void PlayerData::SaveCoins() { SaveAmount(Coins, CoinUnit, _LastCoinSaved, _LastCoinUnitSaved, "PlayerCoins", "PlayerCoinsUnit"); }
void PlayerData::SaveCoca() { SaveAmount(Coca, CocaUnit, _LastCocaSaved, _LastCocaUnitSaved, "PlayerCoca", "PlayerCocaUnit"); }
void PlayerData::SaveFood() { SaveAmount(Food, FoodUnit, LastFoodSaved, LastFoodUnitSaved, "PlayerFood", "PlayerFoodUnit"); }

void PlayerData::SaveDiamonds() { SaveStore::WriteInt("PlayerDiamonds", Diamonds); }
void PlayerData::SaveLevel() { SaveStore::WriteInt("PlayerLevel", Level); }
void PlayerData::SaveExp() { SaveStore::WriteInt("PlayerExp", Exp); }
void PlayerData::SaveUnlockItemLevel() { SaveStore::WriteInt("PlayerLevelUnlocked", LastLevelUnlocked); }
void PlayerData::SaveLevelRound() { SaveStore::WriteInt("PlayerLevelRound", LevelRound); }

void PlayerData::SaveHighLevelRound() {
  // With a best of 9, round 7 returns here, round 9 writes the same value again and round 10
  // raises it. LevelRound must already hold the new round when this is called.
  if (LevelRound < HighLevelRound) return;
  HighLevelRound = LevelRound;
  SaveStore::WriteInt("PlayerHighLevelRound", HighLevelRound);
}

void PlayerData::SaveTotalTimeSpeedUp() { SaveStore::WriteInt("PlayerTotalTimeSpeedUp", TotalTimeSpeedUp); }
void PlayerData::SaveTotalTimeMoreCash() { SaveStore::WriteInt("PlayerTotalTimeMoreCash", TotalTimeMoreCash); }
void PlayerData::SaveTotalTimeMultiRewardCoins() {
  SaveStore::WriteInt("PlayerTotalTimeMultiRewardCoins", TotalTimeMultiRewardCoins);
}

// This and the other time savers write the text exactly as the field holds it; the caller sets the
// field first.
void PlayerData::SaveLastTimeOnline() { SaveStore::WriteText("PlayerTimeOnline", _LastTimeOnline); }
void PlayerData::SaveLastTimeSpinLucky() { SaveStore::WriteText("PlayerTimeSpin", _LastTimeSpinLucky); }
void PlayerData::SaveLastTimeWatchAdsForFreeDiamonds() {
  SaveStore::WriteText("PlayerTimeWatchAdsFreeDiamonds", _LastTimeWatchAdsForFreeDiamonds);
}
void PlayerData::SaveLastTimeAppearBonusReward() { SaveStore::WriteText("PlayerAppearBonus", _LastTimeAppearBonusReward); }
void PlayerData::SaveLastTimeAppearBonusCurrency() {
  SaveStore::WriteText("PlayerAppearCurrency", _LastTimeAppearBonusCurrency);
}
void PlayerData::SaveLastTimeMultiRewardCoins() { SaveStore::WriteText("PlayerMultiRewardCoins", _LastTimeMultiRewardCoins); }
void PlayerData::SaveTimeDailyQuest() { SaveStore::WriteText("PlayerTimeDailyQuest", _LastTimeDailyQuest); }
void PlayerData::SaveTimeForSpeedUp() { SaveStore::WriteText("PlayerTimeSpeedUp", _LastTimeForSpeedUp); }
void PlayerData::SaveTimeForMoreCash() { SaveStore::WriteText("PlayerTimeMoreCash", _LastTimeForMoreCash); }

void PlayerData::SaveNumberTurnSpin() { SaveStore::WriteInt("PlayerNumberTurnSpin", _LastNumberTurnSpin); }

// Takes the new value and sets the field itself, so the caller does not assign it beforehand.
void PlayerData::SaveSateWatchAdsForSpin(bool is_completed) {
  IsWatchAdsForSpin = is_completed;
  SaveStore::WriteFlag("PlayerWatchForSpin", is_completed);
}

void PlayerData::SaveDefaultLanguage() { SaveStore::WriteText("PlayerLanguage", DefaultLanguage); }

void PlayerData::SaveTutorial(TutorialEnums::TutorialId id, bool isComplete) {
  // The check comes before any change, so a bad id throws with both the list and the storage
  // untouched. The mission and equipment setters follow the same order.
  const size_t i = Index(static_cast<int>(id), TutorialId, "tutorial");
  TutorialId[i] = isComplete ? 1 : 0;
  SaveStore::WriteInt(fmt::format("TutorialId-{}", i), TutorialId[i]);
}

void PlayerData::SaveMissionValue(MissionEnums::MissionId id, int value) {
  const size_t i = Index(static_cast<int>(id), MissionId, "mission");
  MissionId[i] = value;
  SaveStore::WriteInt(fmt::format("MissionId-{}", i), value);
}

void PlayerData::SaveMissionLevel(MissionEnums::MissionId id, int level) {
  const size_t i = Index(static_cast<int>(id), MissionLevel, "mission");
  MissionLevel[i] = level;
  SaveStore::WriteInt(fmt::format("MissionLevel-{}", i), level);
}

void PlayerData::SaveEquipmentUpgrade(EquipmentEnums::AbilityId id, int level) {
  const size_t i = Index(static_cast<int>(id), EquipmentUpgrade, "ability");
  EquipmentUpgrade[i] = level;
  SaveStore::WriteInt(fmt::format("EquipmentUpgrade-{}", i), level);
}

void PlayerData::SaveItemProfitCoefficient(int itemLevel, int numberBuy) {
  // Item levels count from 1 and keys from 0, so level 1 is stored as "ShopBuyTimeItem-0". Level 0
  // becomes index -1 and throws.
  SetListEntry(ShopItemProfitPercent, itemLevel - 1, numberBuy, "ShopBuyTimeItem-{}");
}

void PlayerData::SaveItemUpgradeProfitCoefficient(int item_level, int number_buy) {
  SetListEntry(ShopItemUpgradeProfitPercent, item_level - 1, number_buy, "ShopUpgradeTimeItem-{}");
}

// Grid levels count from 1 and the grid grows on demand. Saving level 5 while the length is 2
// extends the list to 5 with levels 3 and 4 locked, stores the length 5, then writes
// "UnlockGrid-4".
void PlayerData::SaveUnlockState(int node_level, bool is_unlocked) {
  if (node_level < 1) throw std::out_of_range(fmt::format("grid level {}", node_level));
  if (node_level > length_unlock_grid) {
    UnlockGrid.resize(static_cast<size_t>(node_level), 0);
    length_unlock_grid = node_level;
    // The length has to be stored as well, because Load reads only that many entries and would
    // miss the new level.
    SaveStore::WriteInt("LengthUnlockGrid", length_unlock_grid);
  }
  const size_t i = static_cast<size_t>(node_level - 1);
  UnlockGrid[i] = is_unlocked ? 1 : 0;
  SaveStore::WriteInt(fmt::format("UnlockGrid-{}", i), UnlockGrid[i]);
}

// Goes straight to storage under a key made of column and row; no field mirrors it, so
// LoadLevelItemStatic reads the store on each call.
void PlayerData::SaveItemStatic(int item_level, int xColumn, int yRow) {
  SaveStore::WriteInt(ItemStaticKey(xColumn, yRow), item_level);
}

bool PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId id) {
  // Only a stored 1 counts as completed, matching what SaveTutorial writes.
  return TutorialId[Index(static_cast<int>(id), TutorialId, "tutorial")] == 1;
}

int PlayerData::GetMissionValue(MissionEnums::MissionId id) {
  return MissionId[Index(static_cast<int>(id), MissionId, "mission")];
}

int PlayerData::GetMissionLevel(MissionEnums::MissionId id) {
  return MissionLevel[Index(static_cast<int>(id), MissionLevel, "mission")];
}

int PlayerData::GetEquipmentUpgrade(EquipmentEnums::AbilityId id) {
  return EquipmentUpgrade[Index(static_cast<int>(id), EquipmentUpgrade, "ability")];
}

int PlayerData::GetNumberBuyItemProfitCoefficient(int itemLevel) {
  // Reading does not grow the list as saving does: a level outside it throws.
  return ShopItemProfitPercent[Index(itemLevel - 1, ShopItemProfitPercent, "item level")];
}

int PlayerData::GetNumberUpgradeItemProfitCoefficient(int item_level) {
  return ShopItemUpgradeProfitPercent[Index(item_level - 1, ShopItemUpgradeProfitPercent, "item level")];
}

bool PlayerData::GetUnlockState(int node_level) {
  // A level beyond the grid is simply still locked and does not throw, while a level below 1
  // passes this test and throws in Index. The test works because the length and the list's size
  // are changed together.
  if (node_level > length_unlock_grid) return false;
  return UnlockGrid[Index(node_level - 1, UnlockGrid, "grid level")] == 1;
}

// A cell with nothing stored reads as -1, which keeps it apart from a stored level 0.
int PlayerData::LoadLevelItemStatic(int xColumn, int yRow) { return SaveStore::ReadInt(ItemStaticKey(xColumn, yRow), -1); }

void PlayerData::SavePref(std::string_view key, std::string_view value) { SaveStore::WriteText(key, value); }
void PlayerData::SavePref(std::string_view key, int value) { SaveStore::WriteInt(key, value); }
void PlayerData::SavePref(std::string_view key, float value) { SaveStore::WriteFloat(key, value); }
// The type of the default picks the overload and so the stored type that is read: 0 reads an
// integer, 0.0f a float. A plain double such as 0.0 does not compile, as int and float fit it
// equally well.
std::string PlayerData::LoadPref(std::string_view key, std::string_view defaultValue) {
  return SaveStore::ReadText(key, defaultValue);
}
int PlayerData::LoadPref(std::string_view key, int defaultValue) { return SaveStore::ReadInt(key, defaultValue); }
float PlayerData::LoadPref(std::string_view key, float defaultValue) { return SaveStore::ReadFloat(key, defaultValue); }

// Resets memory only; stored values stay and come back with the next Load.
void PlayerData::ResetForTests() {
  Coins = 0;
  CoinUnit = 0;
  Coca = 0;
  CocaUnit = 0;
  Food = 0;
  FoodUnit = 0;
  LevelRound = 1;
  HighLevelRound = 1;
  Diamonds = 0;
  Level = 1;
  LastLevelUnlocked = 1;
  TotalTimeSpeedUp = 0;
  TotalTimeMoreCash = 0;
  TotalTimeMultiRewardCoins = 0;
  Exp = 0;
  _LastNumberTurnSpin = GameConfig::MaxNumberTurnForSpin;
  IsWatchAdsForSpin = false;
  _LastTimeForSpeedUp = kNoTime;
  _LastTimeForMoreCash = kNoTime;
  _LastTimeOnline.clear();
  _LastTimeSpinLucky = kNoTime;
  _LastTimeWatchAdsForFreeDiamonds = kNoTime;
  _LastTimeAppearBonusReward = kNoTime;
  _LastTimeMultiRewardCoins = kNoTime;
  _LastTimeDailyQuest = kNoTime;
  _LastTimeAppearBonusCurrency = kNoTime;
  DefaultLanguage = LanguageEnums::GetLanguageSupportDefault();
  // With the lists empty, getters that go through Index throw until Load runs again.
  ShopItemProfitPercent.clear();
  ShopItemUpgradeProfitPercent.clear();
  TutorialId.clear();
  MissionId.clear();
  MissionLevel.clear();
  EquipmentUpgrade.clear();
  UnlockGrid.clear();
  // Must be reset along with UnlockGrid, or GetUnlockState would let a level through to an empty
  // list.
  length_unlock_grid = 0;
  _LastCoinSaved = 0;
  _LastCoinUnitSaved = 0;
  LastFoodSaved = 0;
  LastFoodUnitSaved = 0;
  _LastCocaSaved = 0;
  _LastCocaUnitSaved = 0;
  loaded_ = false;
}
