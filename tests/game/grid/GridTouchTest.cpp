/*
 * Plays the real game scene with simulated touches and compares the grid, the save data and the
 * screen with what a player should see. A test first sets the player level and the saved cells,
 * since the scene reads them as it starts, then calls StartScene, touches the grid and calls
 * Settle so that animations have ended before it looks. The level decides how many cells are open:
 * six at level 1, ten at level 5. Functions put into GameHooks let a test watch calls that leave
 * the grid, or claim a touch before the grid acts on it.
 */
#include <gtest/gtest.h>

#include <string>


#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/grid/BoxBehaviour.h"
#include "game/grid/GameHooks.h"
#include "game/grid/NodeGridComponent.h"
#include "tests/game/grid/GridFixture.h"

namespace {

class GridTouchTest : public GridFixture {
 protected:
  // The default of -99 tells a cell that was not saved from one saved as empty, which is -1.
  int Saved(int x, int y) { return store().getInt("ItemStatic-" + std::to_string(x) + "-" + std::to_string(y), -99); }
  engine::Vec3 DeleteArea() {
    // Raised by half a cell, as Finger() does for the cells.
    return {GameScene::kDeleteX, GameScene::kDeleteY + GameScene::kCellHeight * 0.5f, 0};
  }
};

// Player level 5: ten open cells, two rows of five.
TEST_F(GridTouchTest, DragsEndAsAPlayerExpects) {
  struct Case {
    const char* name;
    int fromLevel, toLevel;  // toLevel -1: the target cell is empty
    int wantFrom, wantTo;    // levels left in the two cells
  };
  const Case cases[] = {
      {"merge of equal levels", 3, 3, -1, 4},
      {"two 29s make a 30", 29, 29, -1, 30},
      {"two 30s swap", 30, 30, 30, 30},
      {"different levels swap", 2, 5, 5, 2},
      {"move to an empty cell", 7, -1, -1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().deleteAll();  // a fresh save for each case; the last case's scene goes on the next load
    // The emptied store has lost the tutorial marks too, so they are saved again. The level is set
    // after Load, which fills PlayerData from the store.
    PlayerData::Load();
    CompleteTutorial();
    PlayerData::Level = 5;
    if (c.toLevel > 0)
      SaveCells({{0, 1, c.fromLevel}, {3, 1, c.toLevel}});
    else
      SaveCells({{0, 1, c.fromLevel}});
    StartScene();
    // Taken before the drag, because the cell may be empty or hold another item afterwards.
    const int fromId = At(0, 1)->GetId();
    Drag(Finger(0, 1), Finger(3, 1));
    Settle();
    EXPECT_EQ(LevelAt(0, 1), c.wantFrom);
    EXPECT_EQ(LevelAt(3, 1), c.wantTo);
    EXPECT_EQ(Saved(0, 1), c.wantFrom);
    EXPECT_EQ(Saved(3, 1), c.wantTo);
    // True for the swap of different levels and for the move: there the very item that was dragged
    // must arrive, not another of its level. A merge makes a new level, and two 30s have equal
    // levels, so both skip this.
    if (c.wantTo == c.fromLevel && c.toLevel != c.fromLevel) {
      EXPECT_EQ(At(3, 1)->GetId(), fromId);
    }
    // Items rest exactly on their cells, the grid takes touches again, no highlight or drag icon is left.
    for (auto [x, y] : {std::pair{0, 1}, std::pair{3, 1}}) {
      // An item keeps its own position and indexes besides its place in the grid, and a swap has
      // to change both. After a merge or a move the first cell is empty and just its highlight and
      // icon are checked.
      if (NodeComponent* n = At(x, y)) {
        EXPECT_EQ(n->GetPosition(), grid().GetPositionWithIndex(x, y));
        EXPECT_EQ(n->GetIndexX(), x);
        EXPECT_EQ(n->GetIndexY(), y);
      }
      EXPECT_FALSE(grid().GetCell(x, y)->IsOutlined());
      EXPECT_FALSE(grid().GetCell(x, y)->IsIconShown());
    }
    EXPECT_TRUE(grid()._IsReady);
    // The free list holds exactly the open empty cells.
    int empty = 0;
    for (int x = 0; x < grid()._Column(); ++x)
      for (int y = 0; y < grid()._Row(); ++y) empty += !grid().IsOutOfMaxBase(x, y) && !At(x, y);
    // After a merge or a move one item is left in ten open cells, so 9 are free; after a swap 8
    // are.
    EXPECT_EQ(static_cast<int>(grid().FreeCount()), empty);
  }
}

TEST_F(GridTouchTest, DropsThatReturnTheItemHome) {
  struct Case {
    const char* name;
    // A function instead of a point, because the table is built before StartScene and cell
    // positions can be asked for only once the grid exists.
    engine::Vec3 (*to)(GridTouchTest&);
  };
  const Case cases[] = {
      {"own cell", [](GridTouchTest& t) { return t.Finger(0, 1) + engine::Vec3{0.3f, 0.2f, 0}; }},
      {"outside the grid", [](GridTouchTest&) { return engine::Vec3{0, 3.5f, 0}; }},
      {"below the open rows", [](GridTouchTest& t) { return t.Finger(0, 2); }},
  };
  PlayerData::Level = 5;
  SaveCells({{0, 1, 4}});
  StartScene();
  // All cases share one scene, so each drop has to leave the item at (0, 1) and the grid ready for
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer is compared after the drop: the same object must come home, not a copy of its
    // level.
    NodeComponent* item = At(0, 1);
    Drag(Finger(0, 1), c.to(*this));
    EXPECT_FALSE(grid()._IsReady);  // sliding back
    Settle();
    EXPECT_EQ(At(0, 1), item);
    EXPECT_EQ(item->GetPosition(), grid().GetPositionWithIndex(0, 1));
    EXPECT_TRUE(grid()._IsReady);
  }
}

TEST_F(GridTouchTest, TurretDroppedOnABoxReturnsAndTheBoxOpensOnlyAfterLanding) {
  PlayerData::Level = 5;
  // Nine of the ten open cells are filled, since SetBoxReward takes no cell and the test has to
  // know where the box lands.
  SaveCells({{0, 0, 2}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}});
  StartScene();
  grid().SetBoxReward(2);  // the one free cell: (4, 1)
  auto* box = dynamic_cast<BoxBehaviour*>(At(4, 1));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Saved(4, 1), 2);  // a box is saved as the item it holds
  // Two frames put the box in the grid but leave it in the air; Settle would let it land.
  stepFrames(2);
  EXPECT_FALSE(box->IsReady);
  Tap(Finger(4, 1));  // still falling: nothing happens
  EXPECT_EQ(At(4, 1), box);

  Settle();
  Drag(Finger(0, 0), Finger(4, 1));  // a level-2 turret onto a box of level 2: boxes are busy
  Settle();
  EXPECT_EQ(LevelAt(0, 0), 2);
  EXPECT_EQ(At(4, 1), box);

  Tap(Finger(4, 1));
  Settle();
  // Checked before the cast below, which gives null for an empty cell as well as for a turret.
  ASSERT_NE(At(4, 1), nullptr);
  EXPECT_EQ(dynamic_cast<BoxBehaviour*>(At(4, 1)), nullptr);
  EXPECT_EQ(LevelAt(4, 1), 2);
  EXPECT_TRUE(At(4, 1)->IsUnbox());
}

TEST_F(GridTouchTest, DeleteOnlyAfterTheFirstTutorial) {
  // Takes back the first tutorial mark that the fixture's constructor saved, and must come before
  // the scene starts.
  NewPlayer();
  PlayerData::Level = 5;
  SaveCells({{1, 1, 6}});
  StartScene();
  NodeComponent* item = At(1, 1);
  Drag(Finger(1, 1), DeleteArea());
  Settle();
  EXPECT_EQ(At(1, 1), item) << "refused before the tutorial is completed";

  CompleteTutorial();
  stepFrames(1);  // the tutorial's dimmed screen goes on the next frame
  // Counted after the refused drop, so the difference below belongs to the second one alone.
  const size_t freeBefore = grid().FreeCount();
  Drag(Finger(1, 1), DeleteArea());
  Settle();
  EXPECT_EQ(At(1, 1), nullptr);
  EXPECT_EQ(Saved(1, 1), -1);
  EXPECT_EQ(grid().FreeCount(), freeBefore + 1);
  // The old pointer can still be read because a deleted item is switched off and kept, not
  // destroyed.
  EXPECT_FALSE(item->gameObject().activeSelf());  // back in its pool
  EXPECT_FALSE(grid().is_enable_delete_house);
}

// A full grid's last row is drawn just above the bin: the bin must stand clear of every cell and of the
// buttons below, and still take an item dragged from that row.
TEST_F(GridTouchTest, TheBinStandsClearOfAFullGridAndTheButtonsAndTakesAnItemOfTheLastRow) {
  PlayerData::Level = 30;
  SaveCells({{0, 3, 6}});
  StartScene();
  ASSERT_NE(At(0, 3), nullptr) << "the last row is open";

  // World rectangles in canvas units (100 a world unit, the camera on the origin).
  const auto drawn = [](const engine::SpriteRenderer& s) {
    // The position is the middle of the sprite, so half the size goes to each side: a sprite 1.2
    // wide at x = 2 spans 140 to 260.
    const engine::Vec3 p = s.transform().position(), k = s.transform().lossyScale();
    const float w = s.size.x * k.x * 100, h = s.size.y * k.y * 100;
    return engine::Rect{p.x * 100 - w / 2, p.y * 100 - h / 2, w, h};
  };
  const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
    // One gap on either axis is enough, and edges that just touch count as apart.
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
  };
  const engine::GameObject* house = engine().findObject("DeleteHouse");
  ASSERT_NE(house, nullptr);
  const engine::Rect bin = drawn(*house->getComponent<engine::SpriteRenderer>());
  int cells = 0;
  for (const NodeGridComponent* cell : engine().findObjectsOfType<NodeGridComponent>()) {
    const engine::Rect face = drawn(*cell->transform_face->gameObject().getComponent<engine::SpriteRenderer>());
    EXPECT_TRUE(apart(bin, face)) << "cell " << cell->GetIndexX() << "," << cell->GetIndexY();
    ++cells;
  }
  // Without this count the loop would also pass if it found no cells.
  EXPECT_EQ(cells, GameScene::kMaxRow * GameScene::kMaxColumn);
  for (const char* name : {"btnQuickBuy", "boxTimer", "buttonRow"}) {
    const engine::GameObject* ui = screen().gameObject().findChild(name);
    ASSERT_NE(ui, nullptr) << name;
    EXPECT_TRUE(apart(bin, ui->getComponent<engine::RectTransform>()->canvasRect())) << name;
  }
  // y grows upwards, so bin.y is the lower edge.
  EXPECT_GE(bin.y, -640.0f) << "on the screen";

  Drag(Finger(0, 3), DeleteArea());
  Settle();
  EXPECT_EQ(At(0, 3), nullptr);
  EXPECT_EQ(Saved(0, 3), -1);
}

TEST_F(GridTouchTest, MergeMakingANewHighestLevelSavesItBeforeTheUnlockPanel) {
  PlayerData::Level = 5;
  // With 3 as the highest level so far, merging two 3s makes a new highest, 4. It is saved too, so
  // the store holds 3 until the merge.
  PlayerData::LastLevelUnlocked = 3;
  PlayerData::SaveUnlockItemLevel();
  SaveCells({{0, 0, 3}, {1, 0, 3}});
  StartScene();
  std::vector<std::string> calls;
  int savedWhenAsked = -1;
  int exp = 0;
  auto& hooks = engine().subsystem<GameHooks>();
  hooks.UnlockItemLevel = [&](int level) {
    calls.push_back("unlock " + std::to_string(level));
    // Read from the store inside the call, which proves that the new level was written before the
    // panel was asked for, not just by the end of the drag.
    savedWhenAsked = store().getInt("PlayerLevelUnlocked", -1);
  };
  hooks.SetExp = [&](int e) {
    calls.push_back("exp");
    exp += e;
  };
  hooks.PostCompletedTutorial = [&](TutorialEnums::TutorialId) { calls.push_back("tutorial"); };
  Drag(Finger(0, 0), Finger(1, 0));
  Settle();
  EXPECT_EQ(LevelAt(1, 0), 4);
  EXPECT_EQ(PlayerData::LastLevelUnlocked, 4);
  EXPECT_EQ(savedWhenAsked, 4);
  // The experience is that of the merged level, 3, not of the 4 that comes out.
  EXPECT_EQ(exp, GameTables::Get().ItemNodeGroupData.GetDataItemWithLevel(3)->Exp);
  // The unlock comes with the merge; the experience when the star arrives, later.
  const std::vector<std::string> want{"unlock 4", "tutorial", "exp"};
  // Neighbouring "tutorial" entries are folded into one; an entry in any other place still makes
  // the comparison fail.
  std::vector<std::string> got;
  for (auto& c : calls)
    if (c != "tutorial" || got.empty() || got.back() != "tutorial") got.push_back(c);
  // The release of a drag reports nothing; the merge reports the tutorial step once.
  EXPECT_EQ(got, want);
}

TEST_F(GridTouchTest, HighlightsAndDragIconFollowTheDrag) {
  PlayerData::Level = 5;
  SaveCells({{0, 0, 2}, {2, 0, 2}, {4, 1, 2}, {1, 1, 3}});
  StartScene();
  grid().SetRandomTouchBoxReward();  // a closed box (of level 1) never lights up
  Press(Finger(0, 0));
  // Press() does not set the point that MoveTo() starts from, so the single step matters: it goes
  // straight to the target, while several steps would pass through far points and cross the
  // threshold.
  MoveTo(Finger(0, 0) + engine::Vec3{0.05f, 0, 0}, 1);
  EXPECT_FALSE(grid()._IsDrag) << "below the 0.1 threshold";
  MoveTo(Finger(2, 2) + engine::Vec3{0, 1.5f, 0});
  EXPECT_TRUE(grid()._IsDrag);
  EXPECT_TRUE(grid().GetCell(0, 0)->IsIconShown());
  EXPECT_FALSE(grid().GetCell(0, 0)->IsOutlined()) << "not the dragged item itself";
  // The two other level-2 items light up as merge targets; the level-3 one does not.
  EXPECT_TRUE(grid().GetCell(2, 0)->IsOutlined());
  EXPECT_TRUE(grid().GetCell(4, 1)->IsOutlined());
  EXPECT_FALSE(grid().GetCell(1, 1)->IsOutlined());
  EXPECT_TRUE(grid().is_enable_delete_house);
  Release(Finger(2, 2) + engine::Vec3{0, 1.5f, 0});
  Settle();
  // Goes through every cell, so a highlight left outside the four checked above is found too.
  for (auto& column : grid().Cells())
    for (NodeGridComponent* cell : column) EXPECT_FALSE(cell->IsOutlined());
}

TEST_F(GridTouchTest, TouchesWaitWhileADialogIsOpen) {
  PlayerData::Level = 5;
  SaveCells({{0, 0, 2}, {1, 0, 2}});
  StartScene();
  int taps = 0;
  engine().subsystem<GameHooks>().PostTapAnyWhere = [&] { ++taps; };
  // Blocks what the grid does with a touch, yet the tap is still reported once through
  // PostTapAnyWhere.
  grid().DisableTouch();
  Drag(Finger(0, 0), Finger(1, 0));
  Settle();
  EXPECT_EQ(LevelAt(0, 0), 2);
  EXPECT_EQ(taps, 1);
  grid().EnableTouch();
  grid().OnInteractGame(false);  // no merging or swapping: the item goes home
  Drag(Finger(0, 0), Finger(1, 0));
  Settle();
  EXPECT_EQ(LevelAt(0, 0), 2);
  EXPECT_EQ(LevelAt(1, 0), 2);
  grid().OnInteractGame(true);
  // The same drag for the third time: two 2s now make a 3, so both switches were restored and the
  // earlier drags left the layout as it was.
  Drag(Finger(0, 0), Finger(1, 0));
  Settle();
  EXPECT_EQ(LevelAt(1, 0), 3);
}

TEST_F(GridTouchTest, FlyingBonusClaimsTheTouch) {
  PlayerData::Level = 5;
  SaveCells({{0, 0, 2}, {1, 0, 2}});
  StartScene();
  // Returning true claims the touch, so a drag that would otherwise merge the two 2s does nothing.
  engine().subsystem<GameHooks>().PostPositionBonusCoins = [](engine::Vec3) { return true; };
  Drag(Finger(0, 0), Finger(1, 0));
  Settle();
  EXPECT_EQ(LevelAt(0, 0), 2);
  EXPECT_EQ(LevelAt(1, 0), 2);
}

TEST_F(GridTouchTest, SavedCellsComeBackAfterARestartBoxesAsTheirItems) {
  PlayerData::Level = 5;
  SaveCells({{0, 0, 3}, {1, 0, 3}, {4, 1, 12}});
  StartScene();
  Drag(Finger(0, 0), Finger(1, 0));
  Settle();
  grid().SetBoxReward(7);
  // The grid picks the cell of the box, so it has to be searched for; -1 means not found and stops
  // the test below before it is used as an index.
  GameManager::Index boxCell{-1, -1};
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 2; ++y)
      if (dynamic_cast<BoxBehaviour*>(At(x, y))) boxCell = {x, y};
  ASSERT_GE(boxCell.first, 0);

  // The second load builds a new grid from the saved cells, so the items and the box found above
  // are gone and have to be looked up again.
  engine().scenes().loadScene("Scene-Dev");
  stepFrames(3);
  Settle();
  EXPECT_EQ(LevelAt(0, 0), -1);
  EXPECT_EQ(LevelAt(1, 0), 4);
  EXPECT_EQ(LevelAt(4, 1), 12);
  EXPECT_EQ(LevelAt(boxCell.first, boxCell.second), 7);
  EXPECT_EQ(dynamic_cast<BoxBehaviour*>(At(boxCell.first, boxCell.second)), nullptr);
  // Three items are back in the ten open cells: the merged 4, the 12 and the 7 from the box.
  EXPECT_EQ(static_cast<int>(grid().FreeCount()), 10 - 3);
}

TEST_F(GridTouchTest, TutorialHelperFindsTheFirstPairAndForceUnlockOpensEveryBox) {
  PlayerData::Level = 5;
  SaveCells({{0, 0, 5}, {2, 1, 3}, {3, 0, 3}, {4, 1, 5}});
  StartScene();
  // Two pairs are possible, and the result is fixed despite the name: the 5s are chosen because
  // one of them stands in the first cell, though the 3s are closer together. The positions come in
  // the same order.
  const auto pair = grid().GetRandomFreeToUseItemNode();
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0], grid().GetPositionWithIndex(0, 0));
  EXPECT_EQ(pair[1], grid().GetPositionWithIndex(4, 1));

  grid().SetRandomReward();
  grid().SetRandomTouchBoxReward();
  // Both boxes land before they are forced open.
  Settle();
  grid().ForceUnlockAllBoxes();
  Settle();
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 2; ++y) EXPECT_EQ(dynamic_cast<BoxBehaviour*>(At(x, y)), nullptr);
  // Four saved items and two out of the boxes fill six of the ten cells.
  EXPECT_EQ(static_cast<int>(grid().FreeCount()), 10 - 6);
}

TEST_F(GridTouchTest, BoxTimerWaitsWhileTheGridIsFullAndDropsTheFrameAfterAMerge) {
  PlayerData::Level = 1;  // six open cells
  CompleteTutorial();
  SaveCells({{0, 0, 1}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {0, 1, 5}});
  StartScene();
  ASSERT_FALSE(grid().IsFreeIndexGrid());
  // Long enough for the countdown to run out. With no free cell it stays at 0 and the box waits
  // instead of being lost.
  stepFrames(13 * 60);
  EXPECT_TRUE(screen().IsBoxWaiting());
  EXPECT_EQ(screen().BoxCountdown(), 0);

  Drag(Finger(0, 0), Finger(1, 0));  // the merge frees (0, 0)
  // The merge completes when its effect ends; the box drops on the frame after.
  int frames = 0;
  // The limit of 120 frames ends the loop if the merge does not happen, and the ASSERT below then
  // reports it.
  while (screen().IsBoxWaiting() && frames < 120) {
    stepFrames(1);
    ++frames;
  }
  ASSERT_FALSE(screen().IsBoxWaiting());
  EXPECT_EQ(dynamic_cast<BoxBehaviour*>(At(0, 0)), nullptr) << "not in the same frame";
  stepFrames(1);
  EXPECT_NE(dynamic_cast<BoxBehaviour*>(At(0, 0)), nullptr);
  // The countdown starts again in full with the drop, not when the waiting ends.
  EXPECT_FLOAT_EQ(screen().BoxCountdown(), UIGameManager::kBoxSeconds);
}

}  // namespace

namespace {

TEST_F(GridTouchTest, TapsAndIdleCyclesRaiseTheCoinCounter) {
  PlayerData::Level = 5;
  // One turret stands in the firing row and one below it, so both kinds of pay can be seen in one
  // scene.
  SaveCells({{0, 0, 3}, {0, 1, 3}});
  StartScene();
  const std::string before = screen().coinText->text;
  EXPECT_FALSE(screen().profitText->text.empty());
  Tap(Finger(0, 0));  // a tap pays any row, with coins flying to the counter
  Settle();
  // Read after Settle, when the coins of the tap have landed; coins still in flight would
  // otherwise pass for idle pay in the check below.
  const double afterTap = PlayerData::Coins;
  EXPECT_GT(afterTap, 0);
  stepFrames(10 * 60);  // only the turret below the firing row pays idle coins
  EXPECT_GT(PlayerData::Coins, afterTap);
  EXPECT_NE(screen().coinText->text, before);
}

}  // namespace
