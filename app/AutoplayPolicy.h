#pragma once
// The bot's choices, on a plain picture of the open grid so they can be
// checked without a scene. In order: open a landed box; merge the highest
// pair of equal turrets (onto the one in the firing row, row 0, if either
// stands there); move the strongest turret behind into the firing row (onto
// a free cell there, or swapping with a weaker one); shop when a purchase in
// the shop is wanted; quick-buy when it is wanted and a cell is free, or, on
// a full grid, drag the weakest turret to the delete area when it is below
// the box's level; tap the strongest turret for its coins.
//
// What to buy is chosen by payback: every purchase on sale (a box of a level,
// an upgrade of a level, a level of the earning ability) is priced in coins
// against the profit per second it adds, and the shortest price / profit wins.
#include <optional>
#include <string>
#include <vector>

struct AutoplayPolicy {
  enum class Cell { Closed, Empty, Box, Turret, Busy };
  struct Grid {
    int columns = 0, rows = 0;
    int maxLevel = 0;  // turrets of this level do not merge; 0: no limit
    int buyLevel = 0;  // the level of the box the bot wants; 0: none
    std::vector<Cell> kinds;   // row-major: y * columns + x
    std::vector<int> levels;   // the turret's level where kinds says Turret

    Grid(int c, int r) : columns(c), rows(r), kinds(c * r, Cell::Empty), levels(c * r, 0) {}
    Cell kind(int x, int y) const { return kinds[y * columns + x]; }
    int level(int x, int y) const { return levels[y * columns + x]; }
    void set(int x, int y, Cell k, int lv = 0) {
      kinds[y * columns + x] = k;
      levels[y * columns + x] = lv;
    }
  };
  // Delete: drag the turret at from to the delete area. Shop: go and buy what Best chose.
  enum class Move { None, Tap, Drag, QuickBuy, Delete, Shop };
  struct Action {
    Move move = Move::None;
    int fromX = -1, fromY = -1, toX = -1, toY = -1;
    bool operator==(const Action&) const = default;
  };

  // canQuickBuy: a box of grid.buyLevel is wanted and can be paid; canShop: a shop purchase is.
  static Action Choose(const Grid& grid, bool canQuickBuy, bool canShop = false);

  // What the shop sells, as the bot prices it (coins; profits before the bonuses every earning shares).
  struct ItemOffer {
    int level = 0;
    double profit = 0;        // one turret's profit per second, its upgrades included
    double boxPrice = 0;      // 0: no box of this level for coins
    double upgradePrice = 0;  // 0: no upgrade for coins
    double upgradeGain = 1;   // an upgrade multiplies the level's profit by this
  };
  struct Market {
    std::vector<ItemOffer> items;
    double earnPrice = 0;    // the earning ability's next level; 0: not on sale
    double earnStep = 0;     // per cent it adds
    double earnPercent = 0;  // per cent it gives now
  };
  enum class Buy { Box, Upgrade, Earning };
  struct Offer {
    Buy buy = Buy::Box;
    int level = 0;  // the item level (box, upgrade)
    double price = 0;
    double extraProfit = 0;  // per second
    double payback() const { return price / extraProfit; }
    bool operator==(const Offer&) const = default;
  };
  // Every purchase that adds profit on this grid: a box onto a free cell (or in place of the weakest
  // turret, when it is weaker), an upgrade of a level on the grid, the earning ability.
  static std::vector<Offer> Offers(const Grid& grid, const Market& market);
  // The shortest payback; nullptr when nothing is on sale.
  static const Offer* Best(const std::vector<Offer>& offers);

  // What the screen shows besides the grid, for the presses outside it.
  struct Screen {
    bool dialogOpen = false;
    std::vector<std::string> pressable;  // buttons shown and interactable
    bool spinsStored = false;            // the wheel has a free spin
    bool missionDone = false;            // a mission waits to be claimed
    bool bonusFlying = false;            // the flying bonus can be caught
    bool wheelTurning = false;           // a spin runs: its reward comes next
    bool speedUpRunning = false;         // the speed-up boost runs
    bool moreCashRunning = false;        // the more-cash boost runs
    std::vector<std::string> spent{};    // pressed often enough in this dialog: they do nothing more

    // The start screen, before the game scene: the panel on top ("KivoHome" for the screen itself,
    // else the panel's name), empty in the game.
    std::string startPanel{};
    bool loginForm = false;    // the account panel shows its login form (else the registration form)
    bool loginRefused = false; // the server refused the account the login form holds
    bool formFilled = false;   // every field the panel's confirm needs holds text
    bool nameTyped = false;    // the registration form holds the bot's account name
    bool codeAsked = false;    // the registration code was asked for
    bool codeArrived = false;  // the code has come and is not in its field yet
    bool requestOpen = false;  // the panel waits for the server's answer
    int itemShopLevel = 0;               // the level the open item shop shows; 0: closed
    bool equipmentOpen = false;          // the equipment shop is open
    std::optional<Offer> wanted{};       // the purchase the bot came to the shop for; none: done
  };
  // Fill: type the bot's account (or identity) into the open panel's empty fields.
  enum class Press { None, Button, CatchBonus, Fill };
  struct ScreenAction {
    Press press = Press::None;
    std::string button;  // for Press::Button
    bool operator==(const ScreenAction&) const = default;
  };
  // In the shop: page to the wanted level and press its buy or upgrade (or the earning ability's),
  // then close. In another dialog: take what it gives (unlock, offline earnings, the wheel's
  // reward, a stored spin, a claim, a bonus video), then close it. Outside:
  // put off the rating or update prompt, catch the flying bonus, open the
  // wheel for a stored spin, the missions for a claim, a boost that is not
  // running (its free video); None leaves the turn to the grid.
  // On the start screen: accept the consent, open the login form, log in
  // when it holds a saved account (that the server did not refuse), else
  // register (the name, the code asked
  // for, the code typed when it comes, confirm), then the real-name form.
  static ScreenAction ChooseOnScreen(const Screen& screen);
};
