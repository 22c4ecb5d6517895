#pragma once
// Scenes by identifier and by the name they are loaded under.
#include <array>
#include <cstdint>
#include <string>

class SceneEnums {
 public:
  enum class SceneID : int32_t { SceneEmpty = 0, SceneDev = 1, SceneInit = 2, SceneLoading = 3 };

  static const std::array<std::string, 4> SceneString;

  // Throws std::out_of_range for a value outside the table.
  static const std::string& GetSceneString(SceneID id);
};
