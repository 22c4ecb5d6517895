#pragma once
// Small helpers the shop's views share: currency icons, the shake and the
// sound of a press, the text of a price, and paying it.
#include <functional>
#include <string>

#include "data/enums/AudioEnums.h"
#include "data/enums/CurrencyEnums.h"

class ApplicationManager;

namespace engine {
class Behaviour;
class Engine;
class Transform;
}

class ShopView {
 public:
  // The sprite of a currency's icon.
  static std::string CurrencyIcon(CurrencyEnums::CurrencyId id);
  // (value, unit) in the cash notation.
  static std::string Cash(double value, int unit);
  // The same amount without the dollar sign, for the other currencies.
  static std::string Amount(double value, int unit);
  static void Shake(engine::Engine& engine, engine::Transform& t, float strength = 0.2f);
  static void Sound(engine::Engine& engine, AudioEnums::SoundId id);
  // The refresh event of the currency spent (none for Ads and Lock).
  static void PostRefresh(engine::Engine& engine, CurrencyEnums::CurrencyId id);
  // The balance of a currency covers the amount, compared as amounts.
  static bool Covers(CurrencyEnums::CurrencyId id, double value, int unit);
  // Pays a price, then runs `complete`: after a video for Ads (the no-ads
  // message when there is none), at once for the other currencies; the
  // not-enough message when the balance is short. True only when it paid
  // with a balance and completed at once.
  static bool Pay(const engine::Behaviour& view, ApplicationManager& app, double value, int unit,
                  CurrencyEnums::CurrencyId id, const std::function<void()>& complete);
};
