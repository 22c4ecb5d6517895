#pragma once
// Tutorial steps; the value indexes the saved completion flags.
#include <array>
#include <cstdint>
#include <string>

class TutorialEnums {
 public:
  enum class TutorialId : int32_t {
    None = 0,
    HowToPlayGame = 1,
    HowToTouchBox = 2,
    HowToMerge = 3,
    HowToTouchItemBack = 4,
    HowToSpeedUp = 5,
    HowToUpgradeEquipments = 6,
    HowToUpgradeItems = 7,
    HowToSpin = 8,
  };

  static const std::array<std::string, 9> TutorialString;

  // Throws std::out_of_range for a value outside the table.
  static const std::string& GetTutorialKey(TutorialId id);
  static int GetSizeTutorial() { return static_cast<int>(TutorialString.size()); }
};
