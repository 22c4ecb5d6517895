#include "app/AutoplayPolicy.h"

#include <algorithm>
#include <map>

namespace {

using Cell = AutoplayPolicy::Cell;
using Action = AutoplayPolicy::Action;
using Move = AutoplayPolicy::Move;

struct Spot {
  int x = -1, y = -1, level = 0;
  bool found() const { return x >= 0; }
};

Action tap(int x, int y) { return {Move::Tap, x, y, x, y}; }
Action drag(Spot from, Spot to) { return {Move::Drag, from.x, from.y, to.x, to.y}; }

std::vector<Spot> turrets(const AutoplayPolicy::Grid& g) {
  std::vector<Spot> out;
  for (int y = 0; y < g.rows; ++y)
    for (int x = 0; x < g.columns; ++x)
      if (g.kind(x, y) == Cell::Turret) out.push_back({x, y, g.level(x, y)});
  return out;
}

AutoplayPolicy::ScreenAction chooseOnStart(const AutoplayPolicy::Screen& s) {
  using Press = AutoplayPolicy::Press;
  const auto shown = [&](const char* name) {
    return std::find(s.pressable.begin(), s.pressable.end(), name) != s.pressable.end();
  };
  const auto press = [&](const char* name) {
    return shown(name) ? AutoplayPolicy::ScreenAction{Press::Button, name} : AutoplayPolicy::ScreenAction{};
  };
  const AutoplayPolicy::ScreenAction fill{Press::Fill, {}};
  if (s.requestOpen) return {};
  if (s.startPanel == "PanelPersonInfoTip") return press("btnSure");
  if (s.startPanel == "KivoHome") return press("btnLogin");
  if (s.startPanel == "PanelRealName") return s.formFilled ? press("ButtonSure") : fill;
  if (s.startPanel == "PanelRegister") {
    // The login form comes filled in when an account was saved on this device.
    if (s.loginForm) return s.formFilled && !s.loginRefused ? press("btnSure") : press("btnRegister");
    if (!s.nameTyped || s.codeArrived) return fill;
    if (s.formFilled) return press("btnSure");
    if (!s.codeAsked) return press("btnCode");
  }
  return {};  // the update panel among others: nothing the bot can do there
}

Spot weakest(const std::vector<Spot>& all) {
  Spot w;
  for (const Spot& t : all)
    if (!w.found() || t.level < w.level) w = t;
  return w;
}

bool anyFree(const AutoplayPolicy::Grid& g) {
  return std::find(g.kinds.begin(), g.kinds.end(), Cell::Empty) != g.kinds.end();
}

}  // namespace

Action AutoplayPolicy::Choose(const Grid& g, bool canQuickBuy, bool canShop) {
  for (int y = 0; y < g.rows; ++y)
    for (int x = 0; x < g.columns; ++x)
      if (g.kind(x, y) == Cell::Box) return tap(x, y);

  const std::vector<Spot> all = turrets(g);
  // Highest mergeable pair first; the merged turret stays in the firing row when one of the two is there.
  Spot pairTarget, pairSource;
  for (const Spot& a : all)
    for (const Spot& b : all) {
      if (&a == &b || a.level != b.level || (g.maxLevel > 0 && a.level >= g.maxLevel)) continue;
      if (pairTarget.found() && a.level <= pairTarget.level) continue;
      const bool swap = a.y != 0 && b.y == 0;
      pairTarget = swap ? b : a;
      pairSource = swap ? a : b;
    }
  if (pairTarget.found()) return drag(pairSource, pairTarget);

  Spot strongestBehind, weakestFront, freeFront;
  for (const Spot& t : all) {
    if (t.y != 0 && (!strongestBehind.found() || t.level > strongestBehind.level)) strongestBehind = t;
    if (t.y == 0 && (!weakestFront.found() || t.level < weakestFront.level)) weakestFront = t;
  }
  for (int x = 0; x < g.columns && !freeFront.found(); ++x)
    if (g.kind(x, 0) == Cell::Empty) freeFront = {x, 0, 0};
  if (strongestBehind.found()) {
    if (freeFront.found()) return drag(strongestBehind, freeFront);
    if (weakestFront.found() && weakestFront.level < strongestBehind.level) return drag(strongestBehind, weakestFront);
  }

  if (canShop) return {Move::Shop};
  if (canQuickBuy && anyFree(g)) return {Move::QuickBuy};
  // A full grid without a pair only moves on when its weakest turret makes room for a better box.
  // Not while a cell is busy: a box opening or a turret on its way may be the weakest.
  const bool busy = std::find(g.kinds.begin(), g.kinds.end(), Cell::Busy) != g.kinds.end();
  if (const Spot w = weakest(all); canQuickBuy && !busy && w.found() && w.level < g.buyLevel)
    return {Move::Delete, w.x, w.y, -1, -1};

  Spot best;
  for (const Spot& t : all)
    if (!best.found() || t.level > best.level) best = t;
  if (best.found()) return tap(best.x, best.y);
  return {};
}

std::vector<AutoplayPolicy::Offer> AutoplayPolicy::Offers(const Grid& g, const Market& m) {
  std::map<int, double> profitOf;
  for (const ItemOffer& item : m.items) profitOf[item.level] = item.profit;
  const std::vector<Spot> all = turrets(g);
  std::map<int, int> count;
  double base = 0;
  for (const Spot& t : all) {
    ++count[t.level];
    base += profitOf[t.level];
  }
  const bool free = anyFree(g);
  const Spot w = weakest(all);
  std::vector<Offer> out;
  for (const ItemOffer& item : m.items) {
    if (item.boxPrice > 0) {
      // On a full grid the box takes the weakest turret's place, so only the difference counts.
      const double extra = free ? item.profit
                           : w.found() && w.level < item.level ? item.profit - profitOf[w.level]
                                                               : 0;
      if (extra > 0) out.push_back({Buy::Box, item.level, item.boxPrice, extra});
    }
    if (item.upgradePrice > 0 && count[item.level] > 0 && item.upgradeGain > 1)
      out.push_back({Buy::Upgrade, item.level, item.upgradePrice,
                     count[item.level] * item.profit * (item.upgradeGain - 1)});
  }
  // The ability adds per cent points to a bonus already applied: (p + step) / p of today's bonus.
  if (m.earnPrice > 0 && m.earnStep > 0 && base > 0)
    out.push_back({Buy::Earning, 0, m.earnPrice, base * m.earnStep / (100 + m.earnPercent)});
  return out;
}

const AutoplayPolicy::Offer* AutoplayPolicy::Best(const std::vector<Offer>& offers) {
  const Offer* best = nullptr;
  for (const Offer& o : offers)
    if (o.extraProfit > 0 && (!best || o.payback() < best->payback())) best = &o;
  return best;
}

AutoplayPolicy::ScreenAction AutoplayPolicy::ChooseOnScreen(const Screen& s) {
  if (!s.startPanel.empty()) return chooseOnStart(s);
  const auto listed = [](const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  // Spent buttons are skipped among the takers only: a close must stay possible.
  const auto shown = [&](const char* name) { return listed(s.pressable, name) && !listed(s.spent, name); };
  const auto closable = [&](const char* name) { return listed(s.pressable, name); };
  const auto press = [](const char* name) { return ScreenAction{Press::Button, name}; };
  if (s.dialogOpen) {
    if (s.wheelTurning) return {};
    if (s.itemShopLevel > 0) {
      if (s.wanted && s.wanted->buy != Buy::Earning) {
        const int level = s.wanted->level;
        if (s.itemShopLevel < level && closable("btnNext")) return press("btnNext");
        if (s.itemShopLevel > level && closable("btnPrev")) return press("btnPrev");
        const char* buy = s.wanted->buy == Buy::Box ? "btnBuy" : "btnUpgrade";
        if (s.itemShopLevel == level && closable(buy)) return press(buy);
      }
      return closable("btnShopClose") ? press("btnShopClose") : ScreenAction{};
    }
    if (s.equipmentOpen) {
      if (s.wanted && s.wanted->buy == Buy::Earning && closable("btnAbilityUpgrade"))
        return press("btnAbilityUpgrade");
      return closable("btnEquipmentClose") ? press("btnEquipmentClose") : ScreenAction{};
    }
    // Takers before closers: a close button would throw the reward away.
    if (closable("btnUnlockClose")) return press("btnUnlockClose");  // takes the new turret too
    for (const char* name : {"btnTake", "btnReward"})
      if (shown(name)) return press(name);
    if (s.spinsStored && shown("btnSpinFree")) return press("btnSpinFree");
    for (const char* name : {"btnClaim", "btnBonusWatch", "btnFree", "btnWatchAds"})
      if (shown(name)) return press(name);
    for (const char* name : {"btnCloseReward", "btnCloseMissions", "btnWheelClose",
                             "btnBonusClose", "btnCloseMoreCash", "btnCloseSpeedUp", "btnBoostClose", "btnCloseExchange", "btnRateLater",
                             "btnUpdateLater"})
      if (closable(name)) return press(name);
    return {};
  }
  // The rating and update prompts stand over the grid without being dialogs: put them off first.
  for (const char* name : {"btnRateLater", "btnUpdateLater"})
    if (shown(name)) return press(name);
  if (s.bonusFlying) return {Press::CatchBonus, {}};
  if (s.spinsStored && shown("btnWheel")) return press("btnWheel");
  if (s.missionDone && shown("btnMissions")) return press("btnMissions");
  if (!s.speedUpRunning && shown("btnSpeedUp")) return press("btnSpeedUp");
  if (!s.moreCashRunning && shown("btnMoreCash")) return press("btnMoreCash");
  return {};
}
