#pragma once
// The statistics screen, opened from the settings dialog: one row per count,
// written in the player's notation and language each time it opens, and the
// two buttons that copy the save code to the clipboard and paste one back.
#include <array>

#include "engine/core/SingletonBehaviour.h"
#include "game/core/IDialog.h"

namespace engine {
class GameObject;
class Text;
}

class UIStatisticsManager : public engine::SingletonBehaviour<UIStatisticsManager>, public IDialog {
 public:
  static constexpr int kRows = 13;

  engine::GameObject* transform_hub = nullptr;
  std::array<engine::Text*, kRows> statValue{};

  // Finds the elements under this object and wires the close button.
  void Bind();
  void EnableHud() override;
  void DisableHud() override;
  bool IsShown() const;
  // Writes every value anew (notation, language, the counts now).
  void RefreshView();
};
