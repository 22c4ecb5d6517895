#pragma once
// What the reward panel shows and sends: the offer of the current video, the
// totals of this opening, and the starter's callback run when the panel closes.
#include <cstdint>
#include <string>

#include "ads/AdCallback.h"
#include "engine/ui/PanelData.h"

class PanelRewardData : public engine::PanelData {
 public:
  AdCallback mBackFun;
  int32_t mCurSpecies = 0;
  int32_t mAllSpecies = 0;
  int32_t mCurTickect = 0;
  int32_t mAllTickect = 0;
  int32_t mAdNum = 0;
  std::string mAdUpId = "0";
  int32_t mEcpm = 0;
  int32_t mNextCdSec = 5;
  bool mIsSimulator = false;
};
