/*
 * Calls each owning class's reset in turn, so a fixture needs a single call to put static state
 * back to its start.
 */
#include "tests/support/system/ClassWideState.h"

#include "ads/KVAdUtil.h"
#include "ads/facade/AdsManager.h"
#include "data/constants/GameConfig.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "start/session/GlobalData.h"

void ClassWideState::resetForTests() {
  GlobalData::resetForTests();
  KVAdUtil::resetForTests();
  // A plain public static, so it is assigned directly.
  AdsManager::DefaultRewardVideoAvailable = true;
  PlayerData::ResetForTests();
  Contains::ResetForTests();
  GameConfig::ResetForTests();
  ApplicationLanguage::ResetForTests();
  GameTables::ResetForTests();
}
