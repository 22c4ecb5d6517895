/*
 * Keeps the list of active missions in step with the saved levels and progress. Game events reach
 * the registered callbacks, which raise a mission's quantity until it meets its target and IsMax
 * is set; OnGetReward then pays, moves the mission to its next level or removes it, and tells the
 * screen. A new UTC day puts the daily quests back to level 0 with no progress. The saved date
 * drives both that reset and the countdown to the next one, so CheckDailyReset has to run before
 * RefreshTime.
 */
#include "features/MissionManager.h"

#include <algorithm>

#include "data/constants/GameConfig.h"
#include "data/enums/ActionEnums.h"
#include "data/events/ActionManagerExtension.h"
#include "data/events/MissionManagerExtension.h"
#include "data/save/PlayerData.h"
#include "data/save/UtcTimeText.h"
#include "data/tables/GameTables.h"
#include "engine/log/Logger.h"
#include "engine/routine/Periodic.h"
#include "features/LocaleText.h"
#include "features/MoreCashManager.h"
#include "features/SpeedUpManager.h"
#include "game/combat/GameActionManager.h"
#include "game/earning/CurrencyEffects.h"
#include "game/earning/IEarningScreen.h"
#include "game/grid/GameManager.h"
#include "game/number/Helper.h"

using MissionId = MissionEnums::MissionId;
using RewardId = RewardEnums::RewardId;

namespace {

const char* DescriptionKey(MissionId id) {
  switch (id) {
    case MissionId::Merge: return "Text_description_mission_merge";
    case MissionId::GetBonus: return "Text_description_mission_get_bonus";
    case MissionId::UpgradeItem: return "Text_description_mission_upgrade_item";
    case MissionId::BuyItem: return "Text_description_mission_buy_item";
    case MissionId::TapOnItem: return "Text_description_mission_tap_item";
    case MissionId::TapOnBox: return "Text_description_mission_tap_box";
    default: return nullptr;
  }
}

// A range check on the enum's numbers: it holds only while the payable kinds lie between
// X5RewardCoins and Cash.
bool IsKnownReward(RewardId id) {
  const int v = static_cast<int>(id);
  return v >= static_cast<int>(RewardId::X5RewardCoins) && v <= static_cast<int>(RewardId::Cash);
}

// Midnight UTC of the day a moment falls on.
int64_t DayStart(int64_t seconds) { return seconds - ((seconds % 86400) + 86400) % 86400; }

}  // namespace

MissionManager::MissionManager() {
  if (GameTables::IsLoaded()) {
    const GameTables& t = GameTables::Get();
    DailyQuest = t.DailyQuest;
    MissionData = t.MissionData;
    MissionIcon = t.MissionIcon;
  }
}

int64_t MissionManager::Now() { return engine().wallClock().nowUnixMillis() / 1000; }

// Visits the daily quests first, then the other missions. The leading :: names the table row type,
// since the plain name is this class's own list.
template <class F>
void MissionManager::ForEachEntry(F&& f) const {
  for (const ::MissionData& e : DailyQuest) f(e);
  for (const ::MissionData& e : MissionData) f(e);
}

MissionManager::Mission* MissionManager::FindActive(MissionId id) {
  for (Mission& m : _Missions)
    if (m.MissionId == id) return &m;
  return nullptr;
}

const MissionManager::Mission* MissionManager::GetMissionData(MissionId id) const {
  for (const Mission& m : _Missions)
    if (m.MissionId == id) return &m;
  return nullptr;
}

bool MissionManager::IsDailyQuest(MissionId id) const {
  return std::any_of(DailyQuest.begin(), DailyQuest.end(), [id](const ::MissionData& e) { return e.GetId() == id; });
}

// The list is rebuilt before the time is read, because the reset may write a new saved date. The
// countdown itself is not started here: RefreshTime(false) only computes the seconds left.
void MissionManager::Start() {
  RegisterCounters();
  CheckDailyReset();
  RefreshInstance();
  RefreshTime(false);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICompleteMission);
}

void MissionManager::RegisterCounters() {
  // Each event adds 1. The update is posted even when the mission is inactive or already complete
  // and the quantity did not change.
  auto count = [this](MissionId id) {
    return EventCallback([this, id](const std::any&) {
      if (PlayerData::Level <= 2) return;  // missions count from player level 3 on
      SetQuantity(id, 1);
      ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::UpdateMissionValue, id);
    });
  };
  auto reached = [this](MissionId id) {
    return EventCallback([this, id](const std::any& argument) {
      if (PlayerData::Level <= 2) return;
      // An argument that is empty or not an int gives null here; the player's saved level, or the
      // last unlocked item level, is used instead.
      const int* level = std::any_cast<int>(&argument);
      SetLevelReached(id, level ? *level : (id == MissionId::ReachLevel ? PlayerData::Level : PlayerData::LastLevelUnlocked));
      ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::UpdateMissionValue, id);
    });
  };
  for (MissionId id : {MissionId::Merge, MissionId::GetBonus, MissionId::UpgradeItem, MissionId::BuyItem,
                       MissionId::TapOnItem, MissionId::TapOnBox})
    listeners_.push_back({id, count(id)});
  listeners_.push_back({MissionId::ReachLevel, reached(MissionId::ReachLevel)});
  listeners_.push_back({MissionId::ReachItems, reached(MissionId::ReachItems)});
  // The Tutorial event gets a callback that does nothing, so it changes no progress.
  listeners_.push_back({MissionId::Tutorial, EventCallback([](const std::any&) {})});
  // Registered from the stored list, so that OnSingletonDestroy can hand back the same callbacks.
  for (auto& l : listeners_) MissionManagerExtension::RegisterMissionEvent(this, l.id, l.callback);
}

// The callbacks hold this manager's pointer and must not be called once it is gone.
void MissionManager::OnSingletonDestroy() {
  for (auto& l : listeners_) MissionManagerExtension::RemoveMissionEvent(this, l.id, l.callback);
  listeners_.clear();
}

// Resets the daily quests when a new day has begun, then rebuilds _Missions from the save.
// Pointers from FindActive or GetMissionData do not survive this call.
void MissionManager::CheckDailyReset() {
  const int64_t today = DayStart(Now());
  const auto last = UtcTimeText::Parse(PlayerData::_LastTimeDailyQuest);
  // Whole days are compared: saved at 23:59 and opened at 00:01 UTC is a new day. A missing or
  // unreadable date also resets, while a clock moved back to an earlier day does not.
  if (!last || today > DayStart(*last)) {
    PlayerData::_LastTimeDailyQuest = UtcTimeText::FormatDate(today);
    PlayerData::SaveTimeDailyQuest();
    for (const ::MissionData& e : DailyQuest) {
      PlayerData::SaveMissionLevel(e.GetId(), 0);
      PlayerData::SaveMissionValue(e.GetId(), 0);
    }
  }
  _Missions.clear();
  for (int i = 1; i < MissionEnums::GetSize(); ++i) {
    const auto id = static_cast<MissionId>(i);
    // Missions past their last level, and ids that no table lists, do not enter the list.
    if (IsMaxMission(id, PlayerData::GetMissionLevel(id))) continue;
    Mission m;
    m.MissionId = id;
    m.Quantity = PlayerData::GetMissionValue(id);
    _Missions.push_back(m);
  }
  // The second pass joins each mission with its table row for the saved level, which the first
  // pass does not have.
  ForEachEntry([this](const ::MissionData& e) {
    for (Mission& m : _Missions) {
      if (m.MissionId != e.GetId()) continue;
      m.MissionProperty = e.GetMissionProperty(PlayerData::GetMissionLevel(m.MissionId));
      // Worked out again from the saved progress, so a mission completed but not claimed can still
      // be claimed after a restart.
      m.IsMax = m.MissionProperty.Level >= 0 && m.Quantity >= m.MissionProperty.QuantityTarget;
    }
  });
}

// Adds the table entries that have no active mission yet. It follows CheckDailyReset, and the
// FindActive test keeps a mission from being listed twice.
void MissionManager::RefreshInstance() {
  ForEachEntry([this](const ::MissionData& e) {
    const int level = PlayerData::GetMissionLevel(e.GetId());
    // A mission past its last level stays done until its daily reset.
    if (FindActive(e.GetId()) || e.IsMaxLevel(level)) return;
    Mission m;
    m.MissionId = e.GetId();
    m.MissionProperty = e.GetMissionProperty(level);
    _Missions.push_back(m);
  });
}

// Adds to the progress rather than replacing it. With a target of 10, 9 plus 3 is stored as 10 and
// the surplus is not carried over. Once IsMax is set, further events change nothing until the
// reward is claimed.
void MissionManager::SetQuantity(MissionId id, int quantity) {
  Mission* m = FindActive(id);
  if (!m || m->IsMax || m->MissionProperty.Level < 0) return;
  m->Quantity += quantity;
  if (m->Quantity >= m->MissionProperty.QuantityTarget) {
    m->Quantity = m->MissionProperty.QuantityTarget;
    m->IsMax = true;
  }
  PlayerData::SaveMissionValue(id, m->Quantity);
}

void MissionManager::SetLevelReached(MissionId id, int level) {
  Mission* m = FindActive(id);
  if (!m || m->IsMax || m->MissionProperty.Level < 0) return;
  if (level < m->MissionProperty.LevelTarget) return;
  // Reaching the level fills the whole remainder at once: a target of 1 with 0 done adds 1. Going
  // through SetQuantity sets IsMax and saves.
  SetQuantity(id, m->MissionProperty.QuantityTarget - m->Quantity);
}

// Works in three steps: collect and check the rewards, pay them, then advance the mission. The
// rewards are gathered first so that an unknown kind refuses the claim before any part of it is
// paid or the level moves.
void MissionManager::OnGetReward(MissionId id) {
  bool anyCompleted = false;
  std::vector<MissionData::MissionReward> rewards;
  for (const Mission& m : _Missions) {
    if (m.MissionId != id || !m.IsMax) continue;
    anyCompleted = true;
    for (const auto& r : m.MissionProperty._MissionReward) {
      if (!IsKnownReward(r.RewardId)) {
        engine::logError("mission {}: reward kind {} is not one of the five; the claim is refused",
                         static_cast<int>(id), static_cast<int>(r.RewardId));
        return;
      }
      rewards.push_back(r);
    }
  }
  if (!anyCompleted) return;  // nothing to claim: a row that is not completed only shows its message

  engine::Engine& e = engine();
  for (const auto& r : rewards) {
    switch (r.RewardId) {
      case RewardId::X5RewardCoins:
        if (auto* actions = GameActionManager::InstanceIn(e)) actions->SetMultiRewardCoins(r.Value);
        if (auto* moreCash = MoreCashManager::InstanceIn(e)) moreCash->RefreshMultiRewardCoins();
        break;
      case RewardId::Diamonds: {
        CurrencyEffects* effects = CurrencyEffects::InstanceIn(e);
        IEarningScreen* screen = e.findObjectOfType<IEarningScreen>();
        // With an effect and a screen to fly to, the amount is handed to the effect; otherwise the
        // diamonds are added, saved and announced right here.
        if (effects && screen) {
          effects->InstanceFxDiamonds({0, 0, 0}, screen->GetPositionHubDiamonds(), r.Value);
        } else {
          PlayerData::Diamonds += r.Value;
          PlayerData::SaveDiamonds();
          ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUIDiamonds);
        }
        break;
      }
      case RewardId::SpeedUp:
        if (auto* speedUp = SpeedUpManager::InstanceIn(e)) speedUp->AddSpeedUP(r.Value);
        break;
      case RewardId::Box:
        if (auto* grid = GameManager::InstanceIn(e))
          for (int i = 0; i < r.Value; ++i) grid->SetRandomReward();
        break;
      case RewardId::Cash:
        CurrencyEffects::FxEarnCoin(e, r.Value, r.Unit, {0, 0, 0});
        break;
    }
  }

  // The next level is saved first, since the refresh below reads it back to pick the new row.
  // erase returns the following element, so that branch must not advance the iterator again.
  for (auto it = _Missions.begin(); it != _Missions.end();) {
    if (it->MissionId != id || !it->IsMax) {
      ++it;
      continue;
    }
    const int next = PlayerData::GetMissionLevel(id) + 1;
    PlayerData::SaveMissionLevel(id, next);
    // No row is left for the next level, so the mission leaves the list; a daily quest comes back
    // when its level is reset to 0.
    if (IsMaxMission(id, next)) {
      it = _Missions.erase(it);
      continue;
    }
    it->IsRefresh = true;
    ++it;
  }
  ForEachEntry([this](const ::MissionData& e) {
    Mission* m = nullptr;
    for (Mission& c : _Missions)
      if (c.MissionId == e.GetId() && c.IsRefresh) {
        m = &c;
        break;
      }
    if (!m) return;
    // Progress restarts at 0 for the new row and is saved, or the old count would return with the
    // next load. Clearing IsRefresh keeps a later table entry from matching this mission again.
    m->Quantity = 0;
    m->MissionProperty = e.GetMissionProperty(PlayerData::GetMissionLevel(m->MissionId));
    m->IsMax = m->IsRefresh = false;
    PlayerData::SaveMissionValue(m->MissionId, 0);
  });
  // Posted once the list has settled, with the id of the claimed mission.
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshLayoutMission, id);
}

int MissionManager::GetQuantity(MissionId id) const {
  const Mission* m = GetMissionData(id);
  return m ? m->Quantity : 0;
}

int MissionManager::GetQuantityTarget(MissionId id) const {
  const Mission* m = GetMissionData(id);
  return m ? m->MissionProperty.QuantityTarget : 0;
}

// Kinds without a text key give an empty description; for the others the target fills {0}.
std::string MissionManager::GetDescription(MissionId id, const MissionData::MissionProperty& row) {
  const char* key = DescriptionKey(id);
  return key ? LocaleText::Format(engine(), key, row.QuantityTarget) : std::string();
}

// Only daily quests count here: a completed mission found in MissionData alone does not make this
// true.
bool MissionManager::IsHaveMissionCompleted() const {
  return std::any_of(_Missions.begin(), _Missions.end(), [this](const Mission& m) {
    return m.MissionId != MissionId::None && m.MissionProperty.Level >= 0 &&
           m.Quantity == m.MissionProperty.QuantityTarget && IsDailyQuest(m.MissionId);
  });
}

// True when no table entry with this id still has a row at this level, which includes an id that
// is in no table.
bool MissionManager::IsMaxMission(MissionId id, int level) const {
  bool within = false;
  ForEachEntry([&](const ::MissionData& e) { within |= e.GetId() == id && !e.IsMaxLevel(level); });
  return !within;
}

std::string MissionManager::GetTimeDailyQuest() const {
  return std::string(Helper::ConvertToTime(static_cast<int>(_NextTimeForDailyQuest)));
}

// Computes the wait from the saved day's midnight. If the maximum is 86400, one hour into that day
// leaves 82800 seconds. A missing date leaves 0, and a clock set before the saved day is held at
// the maximum.
void MissionManager::RefreshTime(bool start) {
  const auto last = UtcTimeText::Parse(PlayerData::_LastTimeDailyQuest);
  const int64_t since = last ? Now() - DayStart(*last) : GameConfig::MaxTimeForNextDailyQuest;
  _NextTimeForDailyQuest = static_cast<double>(
      std::clamp<int64_t>(GameConfig::MaxTimeForNextDailyQuest - since, 0, GameConfig::MaxTimeForNextDailyQuest));
  // The flag keeps a second countdown from starting while one is running.
  if (start && !_IsUpdateTime) {
    _IsUpdateTime = true;
    countdown_ = startRoutine(DailyCountdown());
  }
}

engine::Routine MissionManager::DailyCountdown() {
  engine::Periodic every(1.0);
  for (;;) {
    co_await every.next();
    // Tested before subtracting, so the time shows zero for one tick and the reset comes on the
    // next.
    if (_NextTimeForDailyQuest <= 0) {
      CheckDailyReset();
      RefreshInstance();
      RefreshTime(false);
      // The routine ends after a reset; clearing the flag lets a later RefreshTime(true) start a
      // new one.
      _IsUpdateTime = false;
      ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshLayoutMission);
      ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICompleteMission);
      co_return;
    }
    // Takes off all the seconds this wake-up covers, held at 0 so that a long frame cannot show a
    // negative time.
    _NextTimeForDailyQuest = std::max(0.0, _NextTimeForDailyQuest - static_cast<double>(every.covered()));
    OnUpdateTime.Invoke(GetTimeDailyQuest());
  }
}

void MissionManager::OnApplicationPause(bool paused) {
  // Back from the background, the wait is read from the wall clock again; a running countdown goes
  // on from the new value.
  if (!paused) RefreshTime(false);
}
