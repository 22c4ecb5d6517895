#pragma once
// The bot's choices, on a plain picture of the open grid so they can be
// checked without a scene. In order: open a landed box; merge the highest
// pair of equal turrets (onto the one in the firing row, row 0, if either
// stands there); move the strongest turret behind into the firing row (onto
// a free cell there, or swapping with a weaker one); quick-buy when it is
// affordable and a cell is free; tap the strongest turret for its coins.
#include <string>
#include <vector>

struct AutoplayPolicy {
  enum class Cell { Closed, Empty, Box, Turret, Busy };
  struct Grid {
    int columns = 0, rows = 0;
    int maxLevel = 0;  // turrets of this level do not merge; 0: no limit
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
  enum class Move { None, Tap, Drag, QuickBuy };
  struct Action {
    Move move = Move::None;
    int fromX = -1, fromY = -1, toX = -1, toY = -1;
    bool operator==(const Action&) const = default;
  };

  static Action Choose(const Grid& grid, bool canQuickBuy);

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
  };
  // Fill: type the bot's account (or identity) into the open panel's empty fields.
  enum class Press { None, Button, CatchBonus, Fill };
  struct ScreenAction {
    Press press = Press::None;
    std::string button;  // for Press::Button
    bool operator==(const ScreenAction&) const = default;
  };
  // In a dialog: take what it gives (unlock, offline earnings, the wheel's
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
