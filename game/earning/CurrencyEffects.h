#pragma once
// The coin and diamond effects that credit amounts to the player, and the
// rising amount texts. A flying coin or diamond is a pooled object that pops
// up near the start, flies to the game screen's counter and credits its share
// when it lands; the last one to land saves the total. A kind missing from
// the pool is skipped, and what it would have carried is not credited.
//
// Coins earned by the idle cycles and enemy drops (FxDisplayEarnCoin) are only
// added in memory: the next SaveCoins() of any other coin change writes them.
#include <functional>
#include <string_view>

#include "data/enums/PoolEnums.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/math/Vec.h"

class CurrencyEffects : public engine::SingletonBehaviour<CurrencyEffects> {
 public:
  // Plays the firework burst where an icon lands (the scene's pooled burst);
  // without it a pooled FxExplode_Firework that returns on its own is placed there.
  std::function<void(engine::Vec3)> play_firework;

  // How a coin amount is split: `count` coins of (`share`, `unit`) each.
  struct CoinFlight {
    int count = 0;
    double share = 0;
    int unit = 0;
  };
  // How diamonds are split: `atOnce` credited at once, `count` icons of `share` each.
  struct DiamondFlight {
    int atOnce = 0;
    int count = 0;
    int share = 0;
  };
  static CoinFlight SplitCoins(double coins, int unit);
  static DiamondFlight SplitDiamonds(int diamonds);

  static constexpr float kScatter = 2;           // start spread, each way
  static constexpr double kStagger = 0.2 / 3;    // between two icons
  static constexpr double kPopSeconds = 0.1;
  static constexpr double kHoldSeconds = 0.1;
  static constexpr double kFlySeconds = 0.5;
  static constexpr float kRiseDistance = 1;
  static constexpr double kRiseSeconds = 0.5;

  void InstanceFxCoins(engine::Vec3 start, engine::Vec3 end, double coins, int unit);
  void InstanceFxDiamonds(engine::Vec3 start, engine::Vec3 end, int diamonds);
  // OnCompleted runs after the last icon has landed.
  void InstanceFxDiamonds(engine::Vec3 start, engine::Vec3 end, int quantity, std::function<void()> OnCompleted);
  // The rising text of the effect layer (pool kind FxUIRaiseGold).
  void FxDisplayGold(engine::Vec3 position, std::string_view text);

  // --- the grid's coin effects ----------------------------------------------
  // Idle cycles and enemy drops: the rising amount, the coins added in memory, RefreshUICoins.
  static void FxDisplayEarnCoin(engine::Engine& engine, double value, int unit, engine::Vec3 position);
  // Taps and rewards: coins fly to the counter with a "+amount" text; without
  // the effects or the game screen they are credited and saved at once.
  static void FxEarnCoin(engine::Engine& engine, double value, int unit, engine::Vec3 position);
  // A pooled text of `kind` at the position, rising for half a second, then back to its pool.
  static void ShowRisingText(engine::Engine& engine, PoolEnums::PoolId kind, engine::Vec3 position,
                             std::string_view text);

 private:
  // Pops and flies one pooled icon; `arrive` runs when it lands (after it is back in its pool).
  void Fly(engine::GameObject& icon, PoolEnums::PoolId kind, int index, engine::Vec3 start, engine::Vec3 end,
           std::function<void()> arrive);
  void Firework(engine::Vec3 position);
};
