#include "tests/support/system/ClassWideState.h"

#include "ads/KVAdUtil.h"
#include "data/constants/GameConfig.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "start/session/GlobalData.h"

void ClassWideState::resetForTests() {
  GlobalData::resetForTests();
  KVAdUtil::resetForTests();
  PlayerData::ResetForTests();
  Contains::ResetForTests();
  GameConfig::ResetForTests();
  ApplicationLanguage::ResetForTests();
  GameTables::ResetForTests();
}
