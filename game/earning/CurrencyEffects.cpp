/*
 * Shows earned currency as icons flying to the screen's counters and credits it as they land. An
 * amount is split into icons and shares, the icons are taken from the pool together, and Fly
 * animates each one and runs its arrival step. Balances grow in memory with each landing, while
 * the last icon writes the save. Rising texts use the same pool and tweens but need no instance,
 * so the static entry points work from an engine alone.
 */
#include "game/earning/CurrencyEffects.h"

#include <cmath>
#include <memory>
#include <vector>

#include "data/enums/ActionEnums.h"
#include "data/enums/AudioEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/pool/PoolComponent.h"
#include "data/pool/PoolManager.h"
#include "data/save/PlayerData.h"
#include "engine/ui/WorldText.h"
#include "engine/tween/TweenManager.h"
#include "game/earning/IEarningScreen.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"
#include "game/sound/GameSound.h"

namespace {
void Post(engine::Engine& engine, ActionEnums::ActionID id) {
  if (auto* events = ActionEventDispatcher::InstanceIn(engine)) events->PostEvent(id);
}

// Pooled objects of one kind, taken all at once so the last one to fly is known.
std::vector<engine::GameObject*> TakeIcons(engine::Engine& engine, PoolEnums::PoolId kind, int count) {
  std::vector<engine::GameObject*> icons;
  PoolManager* pools = PoolManager::InstanceIn(engine);
  if (!pools) return icons;
  icons.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    if (engine::GameObject* go = pools->GetPools(kind, true)) icons.push_back(go);
  return icons;
}
}  // namespace

CurrencyEffects::CoinFlight CurrencyEffects::SplitCoins(double coins, int unit) {
  CoinFlight f;
  // Any amount above unit 0 counts as large and uses six icons. In unit 0, 12 coins become six
  // icons of 2, and 3.5 coins become three icons that share the full 3.5.
  if (unit != 0 || coins >= 6) {
    f.count = 6;
  } else if (coins >= 1) {
    f.count = static_cast<int>(coins);
  }
  // Leaves before the division below, which needs at least one icon.
  if (f.count == 0) return f;
  f.share = coins / f.count;
  f.unit = unit;
  Helper::FixNumber(f.share, f.unit);
  return f;
}

CurrencyEffects::DiamondFlight CurrencyEffects::SplitDiamonds(int d) {
  DiamondFlight f;
  if (d >= 11) {
    // The remainder is credited up front so that the ten icons carry equal whole shares: 37 gives
    // 7 at once and ten icons of 3. From 1 to 10, each diamond has its own icon.
    f.atOnce = d % 10;
    f.count = 10;
    f.share = d / 10;
  } else if (d >= 1) {
    f.count = d;
    f.share = 1;
  }
  return f;
}

void CurrencyEffects::Fly(engine::GameObject& icon, PoolEnums::PoolId kind, int index, engine::Vec3 start,
                          engine::Vec3 end, std::function<void()> arrive) {
  engine::Random& random = engine().random();
  const float dx = random.range(-kScatter, kScatter);
  const float dy = random.range(-kScatter, kScatter);
  engine::Transform& t = icon.transform();
  t.setPosition({start.x + dx, start.y + dy, 0});
  t.setLocalScale({0, 0, 0});
  auto& tweens = engine().subsystem<engine::TweenManager>();
  // A pooled transform may still carry a tween from its previous use, which would fight the new
  // ones.
  tweens.kill(t);
  // Later icons start later but take equally long, so the highest index lands last; the save on
  // the last icon relies on this.
  const double delay = index * kStagger;
  tweens.scale(t, 1.0f, kPopSeconds).setDelay(delay).setLink(*this);
  engine::GameObject* go = &icon;
  // The flight's delay covers the icon's own stagger, its pop and a short hold, so it does not
  // move before it has fully grown.
  tweens.move(t, end, kFlySeconds)
      .setDelay(delay + kPopSeconds + kHoldSeconds)
      .setEase(engine::Ease::InBack)
      .setLink(*this)
      .onComplete([this, go, kind, arrive = std::move(arrive)] {
        if (auto* pools = PoolManager::InstanceIn(engine())) pools->SetPools(kind, go);
        arrive();
      });
}

void CurrencyEffects::Firework(engine::Vec3 position) {
  // A hook that is set replaces the pooled effect entirely.
  if (play_firework) {
    play_firework(position);
    return;
  }
  PoolManager* pools = PoolManager::InstanceIn(engine());
  engine::GameObject* fx = pools ? pools->GetPools(PoolEnums::PoolId::FxExplode_Firework, false) : nullptr;
  if (!fx) return;
  // Only an effect that sends itself back may be left out of its pool.
  if (!fx->getComponent<PoolComponent>()) {
    pools->SetPools(PoolEnums::PoolId::FxExplode_Firework, fx);
    return;
  }
  // Placed while still inactive, so it does not appear for a moment where it was last used.
  fx->transform().setPosition(position);
  fx->setActive(true);
}

void CurrencyEffects::InstanceFxCoins(engine::Vec3 start, engine::Vec3 end, double coins, int unit) {
  const CoinFlight flight = SplitCoins(coins, unit);
  if (flight.count == 0) return;
  const std::vector<engine::GameObject*> icons = TakeIcons(engine(), PoolEnums::PoolId::FxItem_Coins, flight.count);
  for (size_t i = 0; i < icons.size(); ++i) {
    // Judged by the icons really obtained, not the number planned: if the pool gives 4 of 6, index
    // 3 is the last and still triggers the save.
    const bool last = i + 1 == icons.size();
    engine::GameObject* icon = icons[i];
    Fly(*icon, PoolEnums::PoolId::FxItem_Coins, static_cast<int>(i), start, end, [this, icon, flight, last] {
      // The share is added on arrival, so the counter refreshed below rises step by step with the
      // icons.
      Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, flight.share, flight.unit);
      Firework(icon->transform().position());
      Post(engine(), ActionEnums::ActionID::RefreshUICoins);
      GameSound::Play(engine(), AudioEnums::SoundId::Coins);
      if (last) PlayerData::SaveCoins();
    });
  }
}

void CurrencyEffects::InstanceFxDiamonds(engine::Vec3 start, engine::Vec3 end, int diamonds) {
  InstanceFxDiamonds(start, end, diamonds, nullptr);
}

void CurrencyEffects::InstanceFxDiamonds(engine::Vec3 start, engine::Vec3 end, int quantity,
                                         std::function<void()> OnCompleted) {
  const DiamondFlight flight = SplitDiamonds(quantity);
  if (flight.count == 0) return;
  PlayerData::Diamonds += flight.atOnce;
  const std::vector<engine::GameObject*> icons =
      TakeIcons(engine(), PoolEnums::PoolId::FxItem_Diamond, flight.count);
  if (icons.empty()) {
    // Nothing flies: what was credited at once is still written, and the caller still hears the end.
    if (flight.atOnce > 0) PlayerData::SaveDiamonds();
    if (OnCompleted) OnCompleted();
    return;
  }
  // All arrival callbacks share one completion function instead of each holding a copy; only the
  // last icon calls it, after the diamonds are saved.
  auto done = std::make_shared<std::function<void()>>(std::move(OnCompleted));
  for (size_t i = 0; i < icons.size(); ++i) {
    const bool last = i + 1 == icons.size();
    engine::GameObject* icon = icons[i];
    Fly(*icon, PoolEnums::PoolId::FxItem_Diamond, static_cast<int>(i), start, end,
        [this, icon, share = flight.share, last, done] {
          PlayerData::Diamonds += share;
          Firework(icon->transform().position());
          GameSound::Play(engine(), AudioEnums::SoundId::Diamonds);
          Post(engine(), ActionEnums::ActionID::RefreshUIDiamonds);
          if (auto* screen = engine().findObjectOfType<IEarningScreen>()) screen->ShakeHubDiamonds();
          if (last) {
            PlayerData::SaveDiamonds();
            if (*done) (*done)();
          }
        });
  }
}

void CurrencyEffects::FxDisplayGold(engine::Vec3 position, std::string_view text) {
  ShowRisingText(engine(), PoolEnums::PoolId::FxUIRaiseGold, position, text);
}

void CurrencyEffects::ShowRisingText(engine::Engine& engine, PoolEnums::PoolId kind, engine::Vec3 position,
                                     std::string_view text) {
  PoolManager* pools = PoolManager::InstanceIn(engine);
  engine::GameObject* go = pools ? pools->GetPools(kind, true) : nullptr;
  if (!go) return;
  // The text is copied into the label, so the caller's view need not outlive this call.
  if (auto* label = go->getComponent<engine::WorldText>()) label->text.assign(text);
  engine::Transform& t = go->transform();
  t.setPosition(position);
  auto& tweens = engine.subsystem<engine::TweenManager>();
  // Stops a rise left over from the object's previous use before the new one starts.
  tweens.kill(t);
  // A small capture, so the idle cycles' texts allocate nothing once warm.
  tweens.move(t, {position.x, position.y + kRiseDistance, position.z}, kRiseSeconds).onComplete([go, kind] {
    if (auto* p = PoolManager::InstanceIn(go->engine())) p->SetPools(kind, go);
  });
}

void CurrencyEffects::FxDisplayEarnCoin(engine::Engine& engine, double value, int unit, engine::Vec3 position) {
  ShowRisingText(engine, PoolEnums::PoolId::FxRaiseGold, position, NumberText::ForGame().AppendFromUnit(value, unit));
  // Credited at once and in memory only; the coins reach storage with a later SaveCoins, such as
  // the one made when the application is paused.
  Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, value, unit);
  Post(engine, ActionEnums::ActionID::RefreshUICoins);
}

void CurrencyEffects::FxEarnCoin(engine::Engine& engine, double value, int unit, engine::Vec3 position) {
  CurrencyEffects* effects = InstanceIn(engine);
  IEarningScreen* screen = effects ? engine.findObjectOfType<IEarningScreen>() : nullptr;
  // Both are needed: the effects to fly the icons and the screen for their destination. On this
  // path the landing icons do the crediting, so adding the value here as well would count it
  // twice.
  if (effects && screen) {
    effects->InstanceFxCoins(position, screen->GetPositionHubCoins(), value, unit);
    NumberText numbers = NumberText::ForGame();
    numbers.AppendFromUnit(value, unit);
    effects->FxDisplayGold(position, numbers.Builder().Prepend("+").View());
    return;
  }
  // With nothing to animate, the whole amount is credited and saved immediately.
  Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, value, unit);
  PlayerData::SaveCoins();
  Post(engine, ActionEnums::ActionID::RefreshUICoins);
}
