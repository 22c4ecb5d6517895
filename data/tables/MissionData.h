#pragma once
// One mission kind with its levels (from 0) and their rewards.
#include <vector>

#include "data/enums/MissionEnums.h"
#include "data/enums/RewardEnums.h"

class MissionData {
 public:
  struct MissionReward {
    RewardEnums::RewardId RewardId = RewardEnums::RewardId::Diamonds;
    int Value = 0;
    int Unit = 0;
  };
  struct MissionProperty {
    int Level = -1;
    int PlayerLevelUnlock = 0;
    int QuantityTarget = 0;
    int LevelTarget = 0;
    std::vector<MissionReward> _MissionReward;
  };

  MissionEnums::MissionId _MissionId = MissionEnums::MissionId::None;
  std::vector<MissionProperty> _MissionProperties;

  MissionEnums::MissionId GetId() const { return _MissionId; }
  // The row of that level, else a row with Level -1, zero numbers and no rewards.
  MissionProperty GetMissionProperty(int level) const;
  // True past the last row's level (and for a mission without rows).
  bool IsMaxLevel(int level) const;
};
