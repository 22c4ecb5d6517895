/*
 * Puts the shared factors back to their starting values; the stored switches are not touched.
 */
#include "data/save/Contains.h"

void Contains::ResetForTests() {
  SpeedUpTimes = 0;
  MultiRewardFromCoins = 0;
  MultiRewardFromLuckyWheel = 0;
  EquipmentPercentIncreaseDamage = 0;
  EquipmentPercentIncreaseCritRate = 0;
  EquipmentPercentIncreaseCritAmount = 0;
  ExpNeedReach = 0;
  time_to_push = 36000;
}
