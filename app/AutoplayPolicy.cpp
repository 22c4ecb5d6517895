#include "app/AutoplayPolicy.h"

#include <algorithm>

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

}  // namespace

Action AutoplayPolicy::Choose(const Grid& g, bool canQuickBuy) {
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

  bool anyFree = false;
  for (Cell k : g.kinds) anyFree = anyFree || k == Cell::Empty;
  if (canQuickBuy && anyFree) return {Move::QuickBuy};

  Spot best;
  for (const Spot& t : all)
    if (!best.found() || t.level > best.level) best = t;
  if (best.found()) return tap(best.x, best.y);
  return {};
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
