/*
 * Restores the five mutable settings; the values must match the header's initialisers.
 */
#include "data/constants/GameConfig.h"

void GameConfig::ResetForTests() {
  _DefaultNumberBaseActive = 1;
  _NumberBasePlusForEachLevel = 1;
  _MaxNumberBaseActiveForEarning = 15;
  _DiamondBuySpeedUp = 3;
  _MaxLevel = 0;
}
