#pragma once
// The flying bonus: an object that floats back and forth over the game
// field 30 s after the last bonus was collected, carrying a kind drawn by
// weight (redrawn at every turn). A tap strictly inside its area catches it
// and is consumed, so the item below is never picked up: free cash pays at
// once, the other kinds open a dialog that pays after a video. Every payment
// counts for the GetBonus mission and starts the next 30 s wait. A saved
// time in the future never makes the wait longer than 30 s.
#include <cstdint>

#include "data/enums/BonusEnums.h"
#include "data/events/EventCallback.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/core/IDialog.h"

namespace engine {
class GameObject;
class Image;
class SpriteRenderer;
class Text;
class Transform;
class WorldText;
}
class BonusData;
class FxMoving;

class BonusManager : public engine::SingletonBehaviour<BonusManager>, public IDialog {
 public:
  static constexpr double kShrinkSeconds = 0.2;
  static constexpr double kGrowSeconds = 0.2;
  static constexpr float kShownScale = 1.2f;
  static constexpr float kTapFxBelow = 1.0f;

  // --- scene settings and views ---------------------------------------------
  engine::GameObject* transform_hub_reward = nullptr;
  engine::Text* label_value_get = nullptr;
  engine::SpriteRenderer* icon_currency = nullptr;
  engine::SpriteRenderer* icon_reward = nullptr;
  engine::WorldText* value_bonus = nullptr;  // the amount on the floating object
  engine::SpriteRenderer* value_backing = nullptr;  // the cream strip behind it, as long as the amount
  FxMoving* fx_moving_bonus = nullptr;
  engine::Image* icon_currency_ui = nullptr;
  engine::Image* icon_reward_ui = nullptr;
  const BonusData* _BonusData = nullptr;
  const BonusData* _CurrencyData = nullptr;
  engine::Transform* transform_bonus_coins = nullptr;
  float width_bonus_currency = 1.2f;
  float height_bonus_currency = 1.2f;
  engine::Text* description_watch_ads = nullptr;
  engine::Text* label_bonus_reward = nullptr;

  // --- state ------------------------------------------------------------------
  BonusEnums::BonusId _BonusCurrencyId = BonusEnums::BonusId::FreeCash;
  bool is_enabled_bonus_currency = false;
  bool IsEnable = false;
  bool IsReady = true;
  double profit = 0;
  int profit_unit = 0;

  // Finds the dialog's elements and connects its buttons.
  void BindDialog(engine::GameObject& dialog);

  // True when the tap at this world point caught the bonus (the tap is then consumed).
  bool PostPositionBonusCoins(engine::Vec3 position);
  void InteractWatchAdsForReward();
  void InteractClose();
  void OnWatchAdsCompleted(BonusEnums::BonusId id, int quantity);
  // Restarts the appearance cycle from the saved time (cancels the running one).
  void StartAppearCycle();
  // Seconds still to wait before the bonus shows, from the saved time: 0..30.
  int WaitSeconds() const;
  // q seconds of the current earnings in coins (a profit below 1 counts as 1).
  static void EarningsInCoins(double profitPerSec, int unit, int seconds, double& value, int& valueUnit);

  void DisableHud() override { InteractCloseSilently(); }
  void EnableHud() override {}

  void Start() override;
  void OnApplicationPause(bool paused) override;

  // The amount on the floating object, on a strip as long as the text.
  void ShowAmount(const std::string& amount);

 protected:
  void OnSingletonDestroy() override;

 private:
  engine::Routine AppearCycle(double wait);
  void RefreshBonusDisplay();
  void OpenDialog();
  void CloseDialog();
  void InteractCloseSilently();
  void SetGridTouch(bool on);

  engine::RoutineHandle handle_appear_bonus_currency;
  EventCallback HandleStateInteractUI;
  bool started_ = false;
};
