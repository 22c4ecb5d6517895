#pragma once
// The boost shop: time jumps that pay the coins of a day or more at the
// current rate, for diamonds. The amounts are computed when the shop opens.
// A dialog; it opens from player level 3.
#include <vector>

#include "data/constants/GameConfig.h"
#include "data/events/EventCallback.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/core/IDialog.h"

namespace engine {
class GameObject;
class Transform;
}
class BoostProperty;

class BoostManager : public engine::SingletonBehaviour<BoostManager>, public IDialog {
 public:
  static constexpr int kUnlockLevel = GameConfig::UnlockBoosterLevel;
  static constexpr float kFirstRowY = 195;
  static constexpr float kRowHeight = 130;

  engine::GameObject* transform_hub = nullptr;
  engine::Transform* transform_grid_content = nullptr;
  std::vector<BoostProperty*> boost_properties;

  void Init();
  // The boost button: opens the shop, or names the level it needs.
  void InteractOpen();
  void EnableHud() override;
  void DisableHud() override;
  void RefreshBoost();
  void RefreshLanguage();
  // Greys the prices the diamonds do not cover (a press on one still says so).
  void RefreshPrices();
  void InteractClose();

  void Start() override;

 protected:
  void OnSingletonDestroy() override;

 private:
  int localeListener_ = -1;
  EventCallback onDiamonds_;
};
