// The bot on the real game scene, through the touch input and the buttons:
// a full grid without a pair gives up its weakest turret to the delete area,
// and a box of a better level is bought in the item shop.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "app/AutoPlayer.h"
#include "data/save/PlayerData.h"
#include "tests/game/reward/RewardFixture.h"

namespace {

class AutoPlayerTest : public RewardFixture {
 protected:
  // The open cells of a new player's grid.
  std::vector<std::pair<int, int>> OpenCells() {
    StartScene();
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < grid()._Row(); ++y)
      for (int x = 0; x < grid()._Column(); ++x)
        if (!grid().IsOutOfMaxBase(x, y)) cells.emplace_back(x, y);
    return cells;
  }
  int CountLevel(int level) {
    int n = 0;
    for (int y = 0; y < grid()._Row(); ++y)
      for (int x = 0; x < grid()._Column(); ++x) n += LevelAt(x, y) == level;
    return n;
  }
};

TEST_F(AutoPlayerTest, AFullGridWithoutAPairMakesRoomAndBuysABetterBoxInTheShop) {
  const std::vector<std::pair<int, int>> cells = OpenCells();
  ASSERT_GE(cells.size(), 4u);
  // Every open cell holds a turret of its own level: no pair, no free cell.
  for (size_t i = 0; i < cells.size(); ++i)
    PlayerData::SaveItemStatic(static_cast<int>(i) + 1, cells[i].first, cells[i].second);
  PlayerData::LastLevelUnlocked = static_cast<int>(cells.size());
  PlayerData::Coins = 1000;
  PlayerData::CoinUnit = 0;
  StartScene();
  ASSERT_EQ(CountLevel(1), 1);
  ASSERT_EQ(screen().level_buying, 1);

  engine().createObject("AutoPlayer").addComponent<AutoPlayer>();
  stepFrames(60 * 12);

  // In place of the level-1 turret a level-1 box adds nothing; a level-3 box (45 coins for 5.29/s
  // less the 1/s given up) pays back soonest.
  EXPECT_EQ(CountLevel(1), 0) << "the weakest turret was dragged to the delete area";
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), 0) << "the freed cell was not spent on a level-1 box";
  EXPECT_EQ(screen().level_buying, 3) << "the box came from the item shop, which moves the quick-buy to its level";
  EXPECT_GE(PlayerData::GetNumberBuyItemProfitCoefficient(3), 1);
}

}  // namespace
