#pragma once
// Levelled tasks counted from the game's mission events (from player level 3
// on). A mission whose progress reaches its target stays completed until its
// rewards are claimed; it then moves to its next level with progress 0, or
// leaves the list after its last level and is not added again. Daily quests
// start again from level 0 on every new UTC day (checked at start and when
// the daily countdown ends); the other missions keep their levels.
#include <string>
#include <vector>

#include "data/enums/MissionEnums.h"
#include "data/events/EventCallback.h"
#include "data/tables/MissionData.h"
#include "data/tables/MissionIcon.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "features/HandlerList.h"

class MissionManager : public engine::SingletonBehaviour<MissionManager> {
 public:
  struct Mission {
    MissionData::MissionProperty MissionProperty;
    MissionEnums::MissionId MissionId = MissionEnums::MissionId::None;
    int Quantity = 0;
    bool IsMax = false;
    bool IsRefresh = false;
  };

  std::vector<::MissionData> DailyQuest;
  std::vector<::MissionData> MissionData;
  ::MissionIcon MissionIcon;
  std::vector<Mission> _Missions;
  double _NextTimeForDailyQuest = 0;
  bool _IsUpdateTime = false;
  HandlerList<const std::string&> OnUpdateTime;

  // Takes the tables loaded at start (tests may replace them before Start).
  MissionManager();

  void SetQuantity(MissionEnums::MissionId id, int quantity);
  // A level reached (player level or item level): completes the mission once it reaches LevelTarget.
  void SetLevelReached(MissionEnums::MissionId id, int level);
  // Grants the rewards of the completed missions of that id and advances them.
  // A reward kind outside the five is refused: logged, nothing granted, nothing advanced.
  void OnGetReward(MissionEnums::MissionId id);
  int GetQuantity(MissionEnums::MissionId id) const;
  int GetQuantityTarget(MissionEnums::MissionId id) const;
  const Mission* GetMissionData(MissionEnums::MissionId id) const;
  std::string GetDescription(MissionEnums::MissionId id, const MissionData::MissionProperty& row);
  std::string GetIcon(MissionEnums::MissionId id) const { return MissionIcon.GetIcon(id); }
  // A listed (daily) quest is completed and waits for its claim.
  bool IsHaveMissionCompleted() const;
  bool IsMaxMission(MissionEnums::MissionId id, int level) const;
  std::string GetTimeDailyQuest() const;
  void RefreshTime(bool start);
  bool IsDailyQuest(MissionEnums::MissionId id) const;

  void Start() override;
  void OnApplicationPause(bool paused) override;

 protected:
  void OnSingletonDestroy() override;

 private:
  void RegisterCounters();
  void CheckDailyReset();
  void RefreshInstance();
  template <class F>
  void ForEachEntry(F&& f) const;
  Mission* FindActive(MissionEnums::MissionId id);
  engine::Routine DailyCountdown();
  int64_t Now();

  struct Listener {
    MissionEnums::MissionId id;
    EventCallback callback;
  };
  std::vector<Listener> listeners_;
  engine::RoutineHandle countdown_;
};
