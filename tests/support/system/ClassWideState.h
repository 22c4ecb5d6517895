#pragma once
// The one reset of every piece of class-wide (static) state the game and its
// publisher layer keep: the session (GlobalData, SysInfo, the game id), the
// ad gate (KVAdUtil), the save data (PlayerData, Contains), the shared
// factors (GameConfig), the texts (ApplicationLanguage) and the tables
// (GameTables). Every fixture calls it before and after each test, so no test
// sees what another one left behind. A new class-wide state gets its reset
// added here.
class ClassWideState {
 public:
  ClassWideState() = delete;

  static void resetForTests();
};
