#pragma once
// --autoplay on the game scene: a bot that plays through the touch input and
// the screen's buttons as a player would, one move every half second, with
// the choices of AutoplayPolicy. It reads the grid and the screen; it never
// calls into them.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoplayPolicy.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

class GameManager;

class AutoPlayer : public engine::Behaviour {
 public:
  static constexpr float kPauseSeconds = 0.5f;
  static constexpr int kDragFrames = 8;
  // A button pressed this often in one dialog does nothing more there.
  static constexpr int kPressesPerDialog = 3;
  // A shop visit that has not bought after this many presses is given up.
  static constexpr int kShopPresses = 40;
  // A button outside the dialogs rests this long after a press, so a feature that gives nothing
  // cannot take every turn from the grid.
  static constexpr double kOpenerRestSeconds = 60.0;

  void Update() override;

 private:
  AutoplayPolicy::Grid Snapshot(const GameManager& grid) const;
  bool CanQuickBuy() const;
  // What the shop sells now, priced as its views price it.
  AutoplayPolicy::Market LookAtMarket() const;
  AutoplayPolicy::Action ChooseOnGrid(const GameManager& grid, bool inTutorial);
  bool PlanMove();
  AutoplayPolicy::Screen LookAtScreen(bool dialogOpen) const;
  enum class Turn { Free, Pressed, Tap };
  // A screen press when the policy wants one; Tap: touch from_ (the bonus).
  Turn PressOnScreen(bool dialogOpen);
  engine::Vec2 ScreenOf(engine::Vec3 world) const;
  void PressNamed(const std::string& name);

  float wait_ = 1.0f;
  std::vector<std::pair<int, int>> triedInTutorial_;
  std::map<std::string, int> pressesInDialog_;
  std::map<std::string, double> openerPressedAt_;
  std::optional<AutoplayPolicy::Offer> wanted_;  // the purchase the bot is going to make
  // The box a turret was deleted for: with the cell free, a cheaper box would look better.
  std::optional<AutoplayPolicy::Offer> deletedFor_;
  bool tappedBonus_ = false;  // the last turn tried to catch the bonus
  int step_ = -1;  // frame of the drag in progress; -1 when idle
  engine::Vec3 from_{}, to_{};
};
