// The bot's choices on small fixed grids. Rows are written top (the firing
// row) first; "." empty, "#" closed, "B" a landed box, "*" busy, a digit a turret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoplayPolicy.h"

namespace {

using P = AutoplayPolicy;

P::Grid parse(const std::vector<std::string>& rows, int maxLevel = 0) {
  P::Grid g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  g.maxLevel = maxLevel;
  for (int y = 0; y < g.rows; ++y)
    for (int x = 0; x < g.columns; ++x) {
      const char c = rows[y][x];
      if (c == '.') g.set(x, y, P::Cell::Empty);
      else if (c == '#') g.set(x, y, P::Cell::Closed);
      else if (c == 'B') g.set(x, y, P::Cell::Box);
      else if (c == '*') g.set(x, y, P::Cell::Busy, 9);
      else g.set(x, y, P::Cell::Turret, c - '0');
    }
  return g;
}

P::Action drag(int fx, int fy, int tx, int ty) { return {P::Move::Drag, fx, fy, tx, ty}; }
P::Action tap(int x, int y) { return {P::Move::Tap, x, y, x, y}; }

TEST(AutoplayPolicyTest, ChoosesTheMoveAPlayerWould) {
  struct Case {
    const char* why;
    std::vector<std::string> rows;
    bool canBuy;
    int maxLevel;
    P::Action expected;
  } cases[] = {
      {"a landed box opens before anything else", {"11.", "B.."}, true, 0, tap(0, 1)},
      {"the highest equal pair merges", {"123", "2.3"}, false, 0, drag(2, 1, 2, 0)},
      {"the merge lands in the firing row", {"4..", ".24", "..."}, false, 0, drag(2, 1, 0, 0)},
      {"a pair behind merges in place", {"9..", "1.1"}, false, 0, drag(2, 1, 0, 1)},
      {"busy turrets are left alone", {"*2.", ".*2"}, false, 0, drag(2, 1, 1, 0)},
      {"turrets of the top level do not merge", {"55.", "..3"}, false, 5, drag(2, 1, 2, 0)},
      {"the strongest turret behind takes a free firing cell", {"1.", "53"}, false, 0, drag(0, 1, 1, 0)},
      {"it swaps with the weakest turret in front", {"42", "31"}, false, 0, drag(0, 1, 1, 0)},
      {"a stronger firing row stays as it is; quick-buy next", {"54", "32", "#."}, true, 0, {P::Move::QuickBuy}},
      {"no quick-buy without a free cell; tap the strongest", {"54", "32"}, true, 0, tap(0, 0)},
      {"no quick-buy when it cannot be paid", {"54", "3."}, false, 0, tap(0, 0)},
      {"closed cells are not free", {"#", "#"}, true, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const P::Action got = P::Choose(parse(c.rows, c.maxLevel), c.canBuy);
    EXPECT_EQ(static_cast<int>(got.move), static_cast<int>(c.expected.move));
    EXPECT_EQ(got, c.expected) << got.fromX << "," << got.fromY << " -> " << got.toX << "," << got.toY;
  }
}

TEST(AutoplayPolicyTest, PressesOnTheScreenAPlayerWould) {
  const auto button = [](const char* name) { return P::ScreenAction{P::Press::Button, name}; };
  struct Case {
    const char* why;
    P::Screen screen;
    P::ScreenAction expected;
  };
  // Fields: dialogOpen, pressable, spinsStored, missionDone, bonusFlying, wheelTurning, speedUpRunning,
  // moreCashRunning, spent.
  const Case cases[] = {
      {"offline earnings are taken, not closed", {true, {"btnCloseReward", "btnTake"}}, button("btnTake")},
      {"a mission claim before the missions' close", {true, {"btnCloseMissions", "btnClaim"}}, button("btnClaim")},
      {"missions without a claim are closed", {true, {"btnCloseMissions"}}, button("btnCloseMissions")},
      {"a stored spin is spun", {true, {"btnWheelClose", "btnSpinFree"}, true}, button("btnSpinFree")},
      {"no spin left: the wheel is closed", {true, {"btnWheelClose", "btnSpinFree"}, false}, button("btnWheelClose")},
      {"the wheel's reward is taken before another spin", {true, {"btnSpinFree", "btnReward"}, true},
       button("btnReward")},
      {"nothing is pressed while the wheel turns", {true, {"btnWheelClose"}, true, false, false, true}, {}},
      {"the bonus video is watched, not closed", {true, {"btnBonusClose", "btnBonusWatch"}}, button("btnBonusWatch")},
      {"the free speed-up video is watched", {true, {"btnCloseSpeedUp", "btnDiamonds", "btnFree"}},
       button("btnFree")},
      {"a taker pressed to no effect is left for the close",
       {true, {"btnCloseSpeedUp", "btnFree"}, false, false, false, false, false, false, {"btnFree"}},
       button("btnCloseSpeedUp")},
      {"a close pressed often is still pressed: the dialog must go",
       {true, {"btnCloseReward"}, false, false, false, false, false, false, {"btnCloseReward"}},
       button("btnCloseReward")},
      {"the exchange is closed, its coins left to the grid", {true, {"btnExchangeOffer0", "btnCloseExchange"}},
       button("btnCloseExchange")},
      {"a dialog with no known button waits", {true, {"btnSomethingNew"}}, {}},
      {"grid buttons do not count in a dialog", {true, {"btnWheel", "btnQuickBuy"}, true, true}, {}},
      {"the flying bonus is caught first", {false, {"btnWheel", "btnMissions"}, true, true, true},
       {P::Press::CatchBonus, {}}},
      {"the rating prompt over the grid is put off, not answered",
       {false, {"btnWheel", "btnRateNow", "btnRateLater"}, true, true, true}, button("btnRateLater")},
      {"the update prompt is put off", {false, {"btnUpdateNow", "btnUpdateLater"}}, button("btnUpdateLater")},
      {"a stored spin opens the wheel", {false, {"btnWheel", "btnMissions"}, true, true}, button("btnWheel")},
      {"a done mission opens the missions", {false, {"btnWheel", "btnMissions"}, false, true}, button("btnMissions")},
      {"a hidden wheel button is not pressed", {false, {"btnMissions"}, true, false}, {}},
      {"a speed-up that is not running is opened", {false, {"btnSpeedUp", "btnMoreCash"}}, button("btnSpeedUp")},
      {"then the more-cash boost", {false, {"btnSpeedUp", "btnMoreCash"}, false, false, false, false, true},
       button("btnMoreCash")},
      {"running boosts are left alone",
       {false, {"btnSpeedUp", "btnMoreCash"}, false, false, false, false, true, true}, {}},
      {"nothing to take: the grid plays", {false, {"btnWheel", "btnMissions", "btnQuickBuy"}}, {}},
      // The start screen, before the game scene.
      {"the consent is accepted, not rejected",
       {.pressable = {"btnReject", "btnSure"}, .startPanel = "PanelPersonInfoTip"}, button("btnSure")},
      {"the start screen opens the login form", {.pressable = {"btnRegister", "btnLogin"}, .startPanel = "KivoHome"},
       button("btnLogin")},
      {"hidden account buttons (an automatic login runs) are not pressed", {.pressable = {}, .startPanel = "KivoHome"},
       {}},
      {"a saved account fills the login form: log in",
       {.pressable = {"btnRegister", "btnSure"}, .startPanel = "PanelRegister", .loginForm = true, .formFilled = true},
       button("btnSure")},
      {"an empty login form: register instead",
       {.pressable = {"btnRegister", "btnSure"}, .startPanel = "PanelRegister", .loginForm = true},
       button("btnRegister")},
      {"a saved account the server refused: register instead",
       {.pressable = {"btnRegister", "btnSure"}, .startPanel = "PanelRegister", .loginForm = true,
        .loginRefused = true, .formFilled = true},
       button("btnRegister")},
      {"the registration form gets the account name first",
       {.pressable = {"btnCode", "btnSure"}, .startPanel = "PanelRegister"}, {P::Press::Fill, {}}},
      {"then the code is asked for",
       {.pressable = {"btnCode", "btnSure"}, .startPanel = "PanelRegister", .nameTyped = true}, button("btnCode")},
      {"the code is awaited, not asked twice",
       {.pressable = {"btnCode", "btnSure"}, .startPanel = "PanelRegister", .nameTyped = true, .codeAsked = true}, {}},
      {"the code that came is typed",
       {.pressable = {"btnCode", "btnSure"}, .startPanel = "PanelRegister", .nameTyped = true, .codeAsked = true,
        .codeArrived = true},
       {P::Press::Fill, {}}},
      {"a filled registration is confirmed",
       {.pressable = {"btnCode", "btnSure"}, .startPanel = "PanelRegister", .formFilled = true, .nameTyped = true,
        .codeAsked = true},
       button("btnSure")},
      {"nothing is pressed while the server answers",
       {.pressable = {"btnSure"}, .startPanel = "PanelRegister", .loginForm = true, .formFilled = true,
        .requestOpen = true},
       {}},
      {"the real-name form is filled, then confirmed", {.pressable = {"ButtonSure"}, .startPanel = "PanelRealName"},
       {P::Press::Fill, {}}},
      {"a filled real-name form is confirmed",
       {.pressable = {"ButtonSure"}, .startPanel = "PanelRealName", .formFilled = true}, button("ButtonSure")},
      {"the update panel offers nothing the bot can do", {.pressable = {"btnUpdate"}, .startPanel = "PanelAppUpdate"},
       {}},
      {"game buttons behind the start screen are not pressed",
       {.pressable = {"btnSpeedUp", "btnWheel"}, .spinsStored = true, .startPanel = "KivoHome"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const P::ScreenAction got = P::ChooseOnScreen(c.screen);
    EXPECT_EQ(static_cast<int>(got.press), static_cast<int>(c.expected.press));
    EXPECT_EQ(got.button, c.expected.button);
  }
}

}  // namespace
