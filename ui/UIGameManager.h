#pragma once
// The game screen over the grid: coin, diamond and Coca counters, profit per
// second, player level and experience, the quick-buy button, the periodic
// box timer and the row of feature buttons (inactive until their features
// exist). The box timer drops a box every 12 s of game time while the grid
// has a free cell; with a full grid it waits, and a merge or a delete that
// frees a cell lets the box drop on the next frame.
#include <string>

#include "data/events/EventCallback.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/earning/IEarningScreen.h"
#include "game/number/CachedAmountText.h"

namespace engine {
class Button;
class GameObject;
class Transform;
class Image;
class Text;
}
class GameManager;
namespace engine {
class GameObject;
}

class UIGameManager : public engine::SingletonBehaviour<UIGameManager>, public IEarningScreen {
 public:
  static constexpr float kBoxSeconds = 12.0f;
  static constexpr float kBoxFireBelow = 0.1f;
  static constexpr double kExpFillSeconds = 0.2;

  // Bound from the layout by Bind().
  engine::Text* coinText = nullptr;
  engine::Text* diamondText = nullptr;
  engine::Text* cocaText = nullptr;
  engine::Text* profitText = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* expText = nullptr;
  engine::Image* expBarFill = nullptr;
  engine::Image* coinIcon = nullptr;
  engine::Image* diamondIcon = nullptr;
  engine::Image* cocaIcon = nullptr;
  // The Coca counter, which opens the exchange (wired by the scene).
  engine::Button* btnExchange = nullptr;
  engine::Image* boxTimerFill = nullptr;
  engine::Text* boxTimerText = nullptr;
  engine::Button* btnQuickBuy = nullptr;
  engine::Text* quickBuyPrice = nullptr;
  engine::Image* quickBuyIcon = nullptr;
  engine::GameObject* transform_notice_shop = nullptr;
  engine::GameObject* transform_notice_equipments = nullptr;

  // --- quick-buy --------------------------------------------------------------
  int level_buying = 1;
  double price_data = 0;
  int price_unit_data = 0;
  float price_buy_coefficient = 1;
  int number_buy_times = 0;
  double discount_prices = 0;
  double price = 0;
  int price_unit = 0;
  // Buys one box of level_buying onto the grid for cash.
  void InteractQuickBuy();
  // Switches the quick-buy to a level (0 counts as 1): its price data, icon and label.
  void SetLevelBuying(int level);
  void RefreshQuickBuyPrice();
  engine::Button* btnWheel = nullptr;

  // The round panels, bound by BindRoundPanels(): the new-wave banner and the game-over panel.
  engine::GameObject* group_new_wave = nullptr;
  engine::Text* text_new_wave = nullptr;
  engine::GameObject* group_game_over = nullptr;
  engine::Text* text_game_over_title = nullptr;
  engine::Text* text_game_over_description = nullptr;
  engine::Text* text_game_over_tip = nullptr;

  // Finds the named elements under this object.
  void Bind();
  // Finds the banner and the game-over panel under `panels` and hides both.
  void BindRoundPanels(engine::GameObject& panels);

  // The banner with the text popping in, held for 2 s, then hidden.
  engine::Routine EnableNewWave(std::string value);
  // The title pops in; a second later the description and a game tip; held 2.5 s, then hidden.
  engine::Routine EnableGameOver(std::string value, std::string description);

  float BoxCountdown() const { return box_countdown_; }
  bool IsBoxWaiting() const { return box_waiting_; }
  // A grid change may have freed a cell: end the wait when one is free.
  void RefreshRandomRewardCondition();

  engine::Vec3 GetPositionHubCoins() const override;
  engine::Vec3 GetPositionHubDiamonds() const override;
  engine::Vec3 GetPositionHubExp() const;
  void UpdateTextCoins();
  void UpdateTextDiamonds();
  void UpdateTextCoca();
  void UpdateTextProfitPerSec() override;
  // Also greys the feature buttons the player's level does not open yet.
  void UpdateTextLevel();
  void RefreshLockedButtons();
  void UpdateTextExp();
  void ShakeHubDiamonds() override;
  void RefreshCaptions();
  // The wheel button's attention swing while spins are stored; off resets its rotation.
  void EnableLuckyWheel();
  void DisableLuckyWheel();
  bool IsLuckyWheelAnimated() const { return wheelSwing_.isActive(); }

  void Start() override;
  void Update() override;

 protected:
  void OnSingletonDestroy() override;

 private:
  engine::Vec3 WorldOf(const engine::Image* image) const;
  void UpdateBoxTimerView();

  float box_countdown_ = kBoxSeconds;
  bool box_waiting_ = false;
  int shownSeconds_ = -1;
  CachedAmountText coins_;
  CachedAmountText coca_{false};
  int shownDiamonds_ = -1;
  engine::Tween expFill_;
  EventCallback onCoins_, onDiamonds_, onCoca_, onExp_, onDiscount_;
  engine::Tween wheelSwing_;
  int localeListener_ = -1;
};
