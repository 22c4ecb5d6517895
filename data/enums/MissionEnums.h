#pragma once
// Mission kinds. The value indexes the saved mission lists; the key names the
// mission in the mission event dispatcher.
#include <array>
#include <cstdint>
#include <string>

class MissionEnums {
 public:
  enum class MissionId : int32_t {
    None = 0,
    Merge = 1,
    GetBonus = 2,
    Tutorial = 3,
    ReachLevel = 4,
    Spin = 5,
    ReachItems = 6,
    UpgradeItem = 7,
    BuyItem = 8,
    TapOnItem = 9,
    TapOnBox = 10,
  };

  static const std::array<std::string, 11> MissionKey;

  // Throws std::out_of_range for a value outside the table.
  static const std::string& GetKey(MissionId id);
  // The number of mission slots in the save data.
  static int GetSize() { return static_cast<int>(MissionKey.size()); }
};
