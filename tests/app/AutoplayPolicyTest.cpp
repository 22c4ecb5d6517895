// The bot's choices on small fixed grids. Rows are written top (the firing
// row) first; "." empty, "#" closed, "B" a landed box, "*" busy, a digit a turret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoplayPolicy.h"

namespace {

using P = AutoplayPolicy;

// The first row sets the width, so all rows must be equally long. Cell (x, y) is rows[y][x], with
// y 0 as the firing row. A maxLevel of 0 sets no cap on merging.
P::Grid parse(const std::vector<std::string>& rows, int maxLevel = 0) {
  P::Grid g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  g.maxLevel = maxLevel;
  for (int y = 0; y < g.rows; ++y)
    for (int x = 0; x < g.columns; ++x) {
      // A busy cell gets level 9, higher than the turrets around it: in {"*2.", ".*2"} the two
      // busy ones would be the highest pair if their state were overlooked, and the expected drag
      // of the 2s would not come out. A digit becomes its level by c - '0', which limits these
      // grids to levels of one figure.
      const char c = rows[y][x];
      if (c == '.') g.set(x, y, P::Cell::Empty);
      else if (c == '#') g.set(x, y, P::Cell::Closed);
      else if (c == 'B') g.set(x, y, P::Cell::Box);
      else if (c == '*') g.set(x, y, P::Cell::Busy, 9);
      else g.set(x, y, P::Cell::Turret, c - '0');
    }
  return g;
}

// From-cell first, then to-cell, each as x, y. Whole actions are compared, so the unused fields
// matter too: a tap repeats its cell as the target, and a delete has -1, -1 there.
P::Action drag(int fx, int fy, int tx, int ty) { return {P::Move::Drag, fx, fy, tx, ty}; }
P::Action tap(int x, int y) { return {P::Move::Tap, x, y, x, y}; }

// Choose gives one move for a grid, and the cases pin the order of preference. A landed box is
// opened, then the highest equal pair merges, then the strongest turret behind goes to the firing
// row. After these come the purchases, the shop before the quick-buy, and a tap on the strongest
// turret when nothing else is left. In {"42", "31"} there is no pair, so the 3 at (0, 1) swaps
// with the weaker 2 at (1, 0).
TEST(AutoplayPolicyTest, ChoosesTheMoveAPlayerWould) {
  struct Case {
    const char* why;
    std::vector<std::string> rows;
    // Paying is not enough for a quick-buy: {"54", "32"} has no free cell and gets a tap, while
    // the same grid with a free cell at (1, 2) gets the purchase.
    bool canBuy;
    // With 5, the two 5s of {"55.", "..3"} are no longer a pair, so the 3 moves up to the free
    // cell (2, 0) instead.
    int maxLevel;
    P::Action expected;
    // Decides whether a full grid gives up a turret. On {"54", "32"} the weakest is the 2 at (1,
    // 1): a wanted level of 4 deletes it, a wanted level of 2 is no gain and leaves a tap, and 0
    // means that no box is wanted.
    int buyLevel = 0;  // the level of the box wanted
    bool canShop = false;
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
      {"a full grid without a pair deletes its weakest turret for a better box", {"54", "32"}, true, 0,
       {P::Move::Delete, 1, 1, -1, -1}, 4},
      {"a weakest turret as good as the box stays", {"54", "32"}, true, 0, tap(0, 0), 2},
      {"nothing is deleted for a box that cannot be paid", {"54", "32"}, false, 0, tap(0, 0), 4},
      {"nothing is deleted while a cell is busy: it may hold the weakest", {"54", "3*"}, true, 0, tap(0, 0), 4},
      {"a pair merges rather than anything being deleted", {"54", "33"}, true, 0, drag(1, 1, 0, 1), 6},
      {"top-level turrets that cannot merge leave the weakest to the delete", {"55", "53"}, true, 5,
       {P::Move::Delete, 1, 1, -1, -1}, 4},
      {"a wanted shop purchase comes before the quick-buy", {"54", "3."}, true, 0, {P::Move::Shop}, 1, true},
      {"but after the grid's own moves", {"B4", "3."}, true, 0, tap(0, 0), 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    P::Grid g = parse(c.rows, c.maxLevel);
    g.buyLevel = c.buyLevel;
    const P::Action got = P::Choose(g, c.canBuy, c.canShop);
    // The move is checked by itself as a number, so a failure shows which move came back; the line
    // after it covers the cells.
    EXPECT_EQ(static_cast<int>(got.move), static_cast<int>(c.expected.move));
    EXPECT_EQ(got, c.expected) << got.fromX << "," << got.fromY << " -> " << got.toX << "," << got.toY;
  }
}

// A small market: levels 1 to 3 at the table's profits, boxes of 1 and 2 for sale, every level upgradable.
P::Market market(double boxOnePrice = 5) {
  P::Market m;
  // Each item holds its level, the profit per second, the price of a box, the price of an upgrade
  // and the factor an upgrade puts on the profit. The box price of 0 keeps level 3 from being sold
  // as a box, though it can still be upgraded.
  m.items = {{1, 1.0, boxOnePrice, 20, 1.12}, {2, 2.3, 15, 60, 1.12}, {3, 5.29, 0, 180, 1.12}};
  // The ability costs 500 and raises a bonus of 10 % to 15 %. Total profit thus grows by 5 / 110
  // of its present value, not by 5 %.
  m.earnPrice = 500;
  m.earnStep = 5;
  m.earnPercent = 10;
  return m;
}

// The offers are compared place by place, so their order is fixed as well: by rising level, the
// box before the upgrade within a level, and the ability last. In the first case the turrets 2, 1
// and 1 earn 2.3 + 1 + 1 = 4.3, which the ability's gain is taken from. In the second, 2, 2, 1 and
// 3 earn 10.89; a level-1 box would replace a level-1 turret and add nothing, so it is not offered
// at all.
TEST(AutoplayPolicyTest, PricesEveryPurchaseByTheProfitItAdds) {
  struct Want {
    P::Buy buy;
    int level;
    double price, extra;
  };
  struct Case {
    const char* why;
    std::vector<std::string> rows;
    std::vector<Want> offers;
  } cases[] = {
      {"with a free cell a box adds its level's profit; an upgrade adds 12 % to each turret of its level; "
       "the ability adds 5 points to a bonus of 10 %",
       {"21", "1."},
       {{P::Buy::Box, 1, 5, 1.0},
        {P::Buy::Upgrade, 1, 20, 2 * 1.0 * 0.12},
        {P::Buy::Box, 2, 15, 2.3},
        {P::Buy::Upgrade, 2, 60, 2.3 * 0.12},
        {P::Buy::Earning, 0, 500, 4.3 * 5 / 110}}},
      {"on a full grid a box replaces the weakest turret: only a better box adds, by the difference; "
       "levels off the grid get no upgrade",
       {"22", "13"},
       {{P::Buy::Upgrade, 1, 20, 0.12},
        {P::Buy::Box, 2, 15, 2.3 - 1.0},
        {P::Buy::Upgrade, 2, 60, 2 * 2.3 * 0.12},
        {P::Buy::Upgrade, 3, 180, 5.29 * 0.12},
        {P::Buy::Earning, 0, 500, 10.89 * 5 / 110}}},
      {"busy cells neither count nor make room", {"*"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::vector<P::Offer> got = P::Offers(parse(c.rows), market());
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(got.size(), c.offers.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(static_cast<int>(got[i].buy), static_cast<int>(c.offers[i].buy)) << i;
      EXPECT_EQ(got[i].level, c.offers[i].level) << i;
      EXPECT_DOUBLE_EQ(got[i].price, c.offers[i].price) << i;
      // Gains are products and quotients whose rounding depends on the order of the operations,
      // hence a tolerance; prices are compared as equal doubles.
      EXPECT_NEAR(got[i].extraProfit, c.offers[i].extra, 1e-12) << i;
    }
  }
}

// Best takes the offer with the smallest price divided by extra profit, not the cheapest one or
// the one that adds the most. Raising the level-1 box from 5 to 20 makes it pay back in 20 s, so
// the level-2 box wins at 15 / 2.3 = 6.5 s.
TEST(AutoplayPolicyTest, BuysWhatPaysBackSoonest) {
  // Payback on {"21", "1."}: box 1 in 5 s, box 2 in 6.5 s, upgrade 1 in 83 s, upgrade 2 in 217 s, ability in 2558 s.
  const P::Grid grid = parse({"21", "1."});
  struct Case {
    const char* why;
    double boxOnePrice;
    P::Buy buy;
    int level;
  } cases[] = {
      {"the cheapest profit wins", 5, P::Buy::Box, 1},
      {"a level-1 box bought often enough gives way to the next level", 20, P::Buy::Box, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Kept in a named vector for as long as the plain pointer from Best is in use.
    const std::vector<P::Offer> offers = P::Offers(grid, market(c.boxOnePrice));
    const P::Offer* best = P::Best(offers);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(static_cast<int>(best->buy), static_cast<int>(c.buy));
    EXPECT_EQ(best->level, c.level);
  }
  // A full grid of top turrets leaves the upgrades, the dearest boxes no longer adding anything.
  const std::vector<P::Offer> full = P::Offers(parse({"33", "33"}), market());
  // Boxes of 1 and 2 would replace a stronger turret, so two offers remain. The upgrade adds 4 *
  // 5.29 * 0.12 = 2.54 and pays back in about 71 s; the ability adds 21.16 * 5 / 110 = 0.96 and
  // needs about 520 s.
  ASSERT_NE(P::Best(full), nullptr);
  EXPECT_EQ(static_cast<int>(P::Best(full)->buy), static_cast<int>(P::Buy::Upgrade));
  EXPECT_EQ(P::Best(full)->level, 3);
  // With nothing on offer the result is null, so a caller has to test it before use.
  EXPECT_EQ(P::Best({}), nullptr);
}

// ChooseOnScreen picks one press from a snapshot of the screen. A start panel hides the game: on
// KivoHome even a stored spin and a visible wheel button give nothing. In a dialog, a button that
// takes something goes before the close, and the grid's buttons are ignored. On the bare grid the
// flying bonus comes first, then prompts are put off, then the wheel, the missions and the two
// boosts follow.
TEST(AutoplayPolicyTest, PressesOnTheScreenAPlayerWould) {
  const auto button = [](const char* name) { return P::ScreenAction{P::Press::Button, name}; };
  struct Case {
    const char* why;
    // The early cases fill the fields by position, so a new field placed among them would shift
    // the values; the later ones name their fields. Registration runs through the flags in turn:
    // fill the name, press btnCode, wait, fill the code once it has arrived, then press btnSure.
    // For a wanted level 5, a shop at 3 pages forward and one at 7 pages back; at 5 it buys, and
    // with nothing wanted it closes.
    P::Screen screen;
    // Left as {}, it means that nothing may be pressed, which is the right answer while the wheel
    // turns, a request is open or no known button shows.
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
      // The shops, opened for a purchase.
      {"the item shop pages up to the wanted level",
       {.dialogOpen = true, .pressable = {"btnShopClose", "btnPrev", "btnNext", "btnBuy"}, .itemShopLevel = 3,
        .wanted = P::Offer{P::Buy::Box, 5, 100, 1}},
       button("btnNext")},
      {"and down",
       {.dialogOpen = true, .pressable = {"btnShopClose", "btnPrev", "btnNext", "btnUpgrade"}, .itemShopLevel = 7,
        .wanted = P::Offer{P::Buy::Upgrade, 5, 100, 1}},
       button("btnPrev")},
      {"a wanted box is bought at its level",
       {.dialogOpen = true, .pressable = {"btnShopClose", "btnBuy", "btnUpgrade"}, .itemShopLevel = 5,
        .wanted = P::Offer{P::Buy::Box, 5, 100, 1}},
       button("btnBuy")},
      {"a wanted upgrade is bought at its level",
       {.dialogOpen = true, .pressable = {"btnShopClose", "btnBuy", "btnUpgrade"}, .itemShopLevel = 5,
        .wanted = P::Offer{P::Buy::Upgrade, 5, 100, 1}},
       button("btnUpgrade")},
      {"a buy the shop does not allow is left: the shop closes",
       {.dialogOpen = true, .pressable = {"btnShopClose", "btnUpgrade"}, .itemShopLevel = 5,
        .wanted = P::Offer{P::Buy::Box, 5, 100, 1}},
       button("btnShopClose")},
      {"the purchase made, the shop closes",
       {.dialogOpen = true, .pressable = {"btnShopClose", "btnBuy", "btnNext"}, .itemShopLevel = 5},
       button("btnShopClose")},
      {"the equipment shop raises the earning ability",
       {.dialogOpen = true, .pressable = {"btnEquipmentClose", "btnAbilityUpgrade"}, .equipmentOpen = true,
        .wanted = P::Offer{P::Buy::Earning, 0, 100, 1}},
       button("btnAbilityUpgrade")},
      {"and closes after",
       {.dialogOpen = true, .pressable = {"btnEquipmentClose", "btnAbilityUpgrade"}, .equipmentOpen = true},
       button("btnEquipmentClose")},
      {"game buttons behind the start screen are not pressed",
       {.pressable = {"btnSpeedUp", "btnWheel"}, .spinsStored = true, .startPanel = "KivoHome"}, {}},
  };
  for (const auto& c : cases) {
    // Names the failing case, since all the screens share the checks below.
    SCOPED_TRACE(c.why);
    const P::ScreenAction got = P::ChooseOnScreen(c.screen);
    EXPECT_EQ(static_cast<int>(got.press), static_cast<int>(c.expected.press));
    // Also checked for presses that are not on a button: catching the bonus and filling a form
    // must leave the name empty.
    EXPECT_EQ(got.button, c.expected.button);
  }
}

}  // namespace
