/*
 * Builds a grid of cells, fills it with the saved items and turns touches into taps, drags,
 * merges, swaps, moves and deletes. Start sets the layout, makes the cells, opens as many as the
 * player's level allows, then lists the free ones and loads the items. Update feeds a touch
 * through Press, Hold and Release, and LateUpdate moves the dragged item. Item grid, cell info,
 * save and free list describe the same board, so a change to one needs its matching calls.
 * _IsReady closes input while a merge, swap or slide back plays, and the tween callbacks open it
 * again.
 */
#include "game/grid/GameManager.h"

#include <algorithm>
#include <cmath>

#include "data/enums/ActionEnums.h"
#include "data/enums/BoxEnums.h"
#include "data/enums/MissionEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/events/MissionEventDispatcher.h"
#include "data/pool/PoolManager.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameData.h"
#include "data/tables/GameTables.h"
#include "data/tables/ItemNodeGroupData.h"
#include "data/tables/LevelData.h"
#include "engine/audio/IAudio.h"
#include "engine/core/Engine.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/view/Camera.h"
#include "game/core/ApplicationManager.h"
#include "game/grid/BasePlaneComponent.h"
#include "game/grid/BoxBehaviour.h"
#include "game/grid/FxGridBurst.h"
#include "game/grid/GameHooks.h"
#include "game/grid/NodeGridComponent.h"

namespace {

using Sound = AudioEnums::SoundId;
using Pool = PoolEnums::PoolId;
constexpr auto kHowToPlay = TutorialEnums::TutorialId::HowToPlayGame;

// Sorting orders for an item's sprites: a dragged item at 12 draws above the resting ones at 4.
constexpr int kItemOrder = 4;
constexpr int kDragOrder = 12;

engine::Vec3 flat(engine::Vec3 v) { return {v.x, v.y, 0}; }

}  // namespace

GameHooks& GameManager::hooks() { return engine().subsystem<GameHooks>(); }

// The manager's own table wins over the shared one. Null means no table is loaded or the lookup
// found nothing, and callers then place nothing.
const ItemNodeData* GameManager::DataOfLevel(int level) const {
  if (_ItemNodeGroupData) return _ItemNodeGroupData->GetDataItemWithLevel(level);
  return GameTables::IsLoaded() ? GameTables::Get().ItemNodeGroupData.GetDataItemWithLevel(level) : nullptr;
}

// --- start --------------------------------------------------------------------

void GameManager::Start() {
  _DefaultPosition = _TransformStartPosition ? _TransformStartPosition->position() : engine::Vec3{};
  auto& camera = engine().subsystem<engine::Camera>();
  _IsInteractGame = _IsTouchReady = _IsReady = true;

  // The layout starts at its full size, all rows and columns active. InstanceBase narrows it to
  // what the player's level opens.
  layout_.MaxRow = _MaxRow;
  layout_.MaxColumn = _MaxColumn;
  layout_.DistanceOffset = _DistanceOffset;
  layout_.WidthOffset = _WidthOffset;
  layout_.HeightOffset = _HeightOffset;
  layout_.centre = _DefaultPosition;
  layout_.Row = _MaxRow;
  layout_.Column = _MaxColumn;
  layout_.MaxNodeActive = _MaxRow * _MaxColumn;

  // The outer index is the column and the inner one the row, so a cell is [x][y] in all three.
  // _INodeGrids holds the same cells as _GridNode, seen through their interface.
  _ItemNode.assign(_MaxColumn, std::vector<NodeComponent*>(_MaxRow, nullptr));
  _GridNode.assign(_MaxColumn, std::vector<NodeGridComponent*>(_MaxRow, nullptr));
  _INodeGrids.assign(_MaxColumn, std::vector<INodeGrid*>(_MaxRow, nullptr));
  _FreeIndexXColumn.reserve(_MaxRow * _MaxColumn);
  _FreeIndexYColumn.reserve(_MaxRow * _MaxColumn);
  engine::Transform* parent = _TransformStartPosition ? _TransformStartPosition : &transform();
  for (int x = 0; x < _MaxColumn; ++x)
    for (int y = 0; y < _MaxRow; ++y) {
      // The factory may be unset or return null, so a plain object stands in, and the cell
      // component is added where it is lacking.
      engine::GameObject* go = _TransformNode ? _TransformNode(engine(), parent) : nullptr;
      if (!go) go = &engine().createObject("Cell", parent);
      NodeGridComponent* cell = go->getComponent<NodeGridComponent>();
      if (!cell) cell = &go->addComponent<NodeGridComponent>();
      go->setName("Cell-" + std::to_string(x) + "-" + std::to_string(y));
      cell->SetIndex(x, y);
      cell->SetPosition(GetPositionWithIndex(x, y));
      cell->DisableLevel();
      cell->DisableIconBack();
      cell->DisableIconItem();
      cell->DisableOutline();
      // Cells start hidden. InstanceBase decides which of them are shown, locked or left off.
      cell->Disable();
      _GridNode[x][y] = cell;
      _INodeGrids[x][y] = cell;
    }

  if (transform_delete_house) {
    // The picture's size is scaled to world units. The absolute value matters for a mirrored
    // object: a negative scale would give a negative width, and InsideDeleteArea could then never
    // be true.
    const engine::Vec3 s = transform_delete_house->transform().lossyScale();
    height_delete_house = transform_delete_house->size.y * std::fabs(s.y);
    width_delete_house = transform_delete_house->size.x * std::fabs(s.x);
  }
  position_delete_house = transform_delete ? transform_delete->position() : engine::Vec3{};
  XPosition_Range_Camera = camera.halfWidth();
  YPosition_Range_Camera = camera.halfHeight();
  tag_enemy = "Enemy";
  Is_game_over_loading = false;

  RefreshEquipmentData();
  // The order matters. InstanceBase opens the layout that UpdateFreeList tests against, and
  // LoadBase then takes the cells it fills out of that list. Rebuilding the lists earlier would
  // use the full-size layout.
  InstanceBase();
  UpdateFreeList();
  LoadBase();

  if (auto* audio = engine().service<engine::IAudio>()) audio->playMusic("background");
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) {
    // any_cast on a pointer gives null for another type, so an event without a bool is ignored.
    onInteractEvent_ = EventCallback([this](const std::any& arg) {
      if (const bool* b = std::any_cast<bool>(&arg)) OnInteractGame(*b);
    });
    // An int payload limits the refresh to items of that level: 5 refreshes the level 5 items.
    // With no int, all items are refreshed.
    onRefreshUpgrade_ = EventCallback([this](const std::any& arg) {
      const int* level = std::any_cast<int>(&arg);
      for (int x = 0; x < _Column(); ++x)
        for (int y = 0; y < _Row(); ++y)
          if (NodeComponent* n = GetNodeInGrid(x, y); n && (!level || n->GetLevel() == *level)) n->RefreshLevel();
    });
    events->RegisterEvent(ActionEnums::ActionID::SetStateInteractGame, onInteractEvent_);
    events->RegisterEvent(ActionEnums::ActionID::RefreshUpgradeItems, onRefreshUpgrade_);
    onRefreshEquipment_ = EventCallback([this](const std::any&) { RefreshEquipmentData(); });
    events->RegisterEvent(ActionEnums::ActionID::RefreshEquipmentData, onRefreshEquipment_);
  }
  // Set last, when the grid is loaded and the events are registered.
  ApplicationManager::IsGameReady = true;
}

// The callbacks capture this, so they are taken off the dispatcher before the manager goes. They
// are kept as members because removal needs the same objects that were registered.
void GameManager::OnSingletonDestroy() {
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) {
    events->RemoveEvent(ActionEnums::ActionID::SetStateInteractGame, onInteractEvent_);
    events->RemoveEvent(ActionEnums::ActionID::RefreshUpgradeItems, onRefreshUpgrade_);
    events->RemoveEvent(ActionEnums::ActionID::RefreshEquipmentData, onRefreshEquipment_);
  }
  if (PlayerData::IsLoaded()) PlayerData::SaveTotalTimeMultiRewardCoins();
}

// Can run again after a level change: it reopens the layout for the new count and lays out cells
// and items anew, without touching the free list. Without any level table, 4 cells open.
void GameManager::InstanceBase() {
  const int level = PlayerData::Level;
  const int m = _LevelData ? _LevelData->GetMaxItemWithLevel(level)
                           : (GameTables::IsLoaded() ? GameTables::Get().LevelData.GetMaxItemWithLevel(level) : 4);
  layout_.Open(m);
  for (int x = 0; x < _MaxColumn && x < static_cast<int>(_GridNode.size()); ++x)
    for (int y = 0; y < _MaxRow; ++y) {
      NodeGridComponent* cell = _GridNode[x][y];
      if (!cell) continue;
      // A cell has three cases: outside the current layout it is hidden, inside but beyond the
      // open count it shows as locked, otherwise it is enabled.
      if (IsOutOfGrid(x, y)) {
        cell->Disable();
        continue;
      }
      const engine::Vec3 p = GetPositionWithIndex(x, y);
      cell->SetPosition(p);
      if (IsOutOfMaxBase(x, y)) {
        cell->ShowLocked();  // laid out but not open yet
        continue;
      }
      cell->Enable();
      // Positions are worked out again after Open, so an item already in the cell has to follow
      // it.
      if (NodeComponent* item = _ItemNode[x][y]) item->SetPosition(p);
    }
}

// A saved level of -1 marks an empty cell. The save keeps a level and a cell but not whether a box
// was closed, so a box comes back as its open item.
void GameManager::LoadBase() {
  for (int x = 0; x < _Column(); ++x)
    for (int y = 0; y < _Row(); ++y) {
      if (IsOutOfMaxBase(x, y)) continue;
      const int level = PlayerData::LoadLevelItemStatic(x, y);
      if (level == -1) continue;
      if (const ItemNodeData* data = DataOfLevel(level)) {
        SetBaseItemGrid(*data, x, y);
        SetUnFreeIndexGrid(x, y);
      }
    }
}

// --- cells --------------------------------------------------------------------

NodeComponent* GameManager::GetNodeInGrid(int x, int y) const {
  // The size check also covers a call before Start, when the grid is still empty and the answer is
  // null.
  if (IsOutOfGrid(x, y) || x >= static_cast<int>(_ItemNode.size()) || y >= _MaxRow) return nullptr;
  return _ItemNode[x][y];
}

NodeGridComponent* GameManager::GetCell(int x, int y) const {
  // Tested against the full-size arrays, not the current layout, so hidden and locked cells can be
  // reached too.
  if (x < 0 || y < 0 || x >= static_cast<int>(_GridNode.size()) || y >= _MaxRow) return nullptr;
  return _GridNode[x][y];
}

// Writes the item, the cell's info and the save together. It changes neither the item's own index
// nor the free list: callers pair it with SetIndex and, when a cell is vacated or newly filled,
// with SetFreeIndexGrid or SetUnFreeIndexGrid.
void GameManager::SetNodeInGrid(int x, int y, NodeComponent* node) {
  if (x < 0 || y < 0 || x >= static_cast<int>(_ItemNode.size()) || y >= _MaxRow) return;
  _ItemNode[x][y] = node;
  NodeGridComponent* cell = _GridNode[x][y];
  if (!node) {
    cell->SetInfo(-1, -1);
    cell->_IsBusy = false;
    cell->DisableLevel();
    // -1 is the value LoadBase reads as an empty cell.
    PlayerData::SaveItemStatic(-1, x, y);
    return;
  }
  cell->SetInfo(node->GetId(), node->GetLevel());
  // A closed box never lights up as a merge partner.
  cell->_IsBusy = !node->IsUnbox();
  if (node->IsUnbox())
    cell->EnableLevel(node->GetLevel());
  else
    cell->DisableLevel();
  PlayerData::SaveItemStatic(node->GetLevel(), x, y);
}

void GameManager::SetStateInGrid(int x, int y, bool isActive) {
  if (NodeGridComponent* cell = GetCell(x, y)) cell->SetState(isActive);
}

void GameManager::SetEnableNodeIconItem(int level, int x, int y, const std::string& key) {
  if (IsOutOfGrid(x, y)) return;
  if (INodeGrid* cell = GetCell(x, y)) cell->EnableIconItem(level, key);
}

void GameManager::SetDisableNodeIconItem(int x, int y) {
  if (IsOutOfGrid(x, y)) return;
  if (INodeGrid* cell = GetCell(x, y)) cell->DisableIconItem();
}

// --- free list ------------------------------------------------------------------

GameManager::Index GameManager::GetFreeIndexGrid() {
  if (_FreeIndexXColumn.empty()) return {-1, -1};
  const int i = engine().random().range(0, static_cast<int>(_FreeIndexXColumn.size()));
  const Index chosen{_FreeIndexXColumn[i], _FreeIndexYColumn[i]};
  _FreeIndexXColumn.erase(_FreeIndexXColumn.begin() + i);
  _FreeIndexYColumn.erase(_FreeIndexYColumn.begin() + i);
  return chosen;
}

// The two lists are parallel: entry i of both forms one cell, so both lose the same entry. A cell
// that is not listed changes nothing.
void GameManager::SetUnFreeIndexGrid(int x, int y) {
  for (size_t i = 0; i < _FreeIndexXColumn.size(); ++i)
    if (_FreeIndexXColumn[i] == x && _FreeIndexYColumn[i] == y) {
      _FreeIndexXColumn.erase(_FreeIndexXColumn.begin() + static_cast<long>(i));
      _FreeIndexYColumn.erase(_FreeIndexYColumn.begin() + static_cast<long>(i));
      return;
    }
}

// Does not look for duplicates. A cell added twice could be drawn again after it was filled, so
// call this once, when the cell is vacated.
void GameManager::SetFreeIndexGrid(int x, int y) {
  _FreeIndexXColumn.push_back(x);
  _FreeIndexYColumn.push_back(y);
}

void GameManager::UpdateFreeList() {
  _FreeIndexXColumn.clear();
  _FreeIndexYColumn.clear();
  for (int x = 0; x < _Column(); ++x)
    for (int y = 0; y < _Row(); ++y)
      if (!IsOutOfMaxBase(x, y) && !IsExistsNodeInGrid(x, y)) SetFreeIndexGrid(x, y);
}

// --- items and boxes ------------------------------------------------------------

void GameManager::SetBaseItemGrid(const ItemNodeData& data, int x, int y, OnCompleted onCompleted) {
  PoolManager* pool = PoolManager::InstanceIn(engine());
  engine::GameObject* go = pool ? pool->GetPools(data.ItemPoolId, true) : nullptr;
  NodeComponent* node = go ? go->getComponent<NodeComponent>() : nullptr;
  if (!node) return;
  node->SetIndex(x, y);
  node->SetPosition(GetPositionWithIndex(x, y));
  node->SetBusy(false);
  node->Init(data);
  node->SetEnable();
  // Must come before SetNodeInGrid, which reads this flag to choose the cell's busy state and
  // level label.
  node->SetUnbox(true);
  SetDragOrder(*node, false);
  SetNodeInGrid(x, y, node);
  SetStateInGrid(x, y, true);
  FxAppear(node->transform(), std::move(onCompleted));
}

void GameManager::SetRandomReward() {
  // Without the application manager the box carries a level 1 item.
  const ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  PlaceBox(app ? app->GetRandomItemReward() : 1, static_cast<int>(BoxEnums::BoxId::RewardBox), false);
}

void GameManager::SetRandomTouchBoxReward() {
  const ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  PlaceBox(app ? app->GetRandomItemTouchBox() : 1, static_cast<int>(BoxEnums::BoxId::RandomBox), false);
}

void GameManager::SetBoxReward(int item_level) { PlaceBox(item_level, static_cast<int>(BoxEnums::BoxId::ShopBox), true); }

// Reserves a free cell first, then looks for the data and a pooled box. With a full grid nothing
// happens.
void GameManager::PlaceBox(int itemLevel, int icon, bool shopBox) {
  _FreeIndex = GetFreeIndexGrid();
  const auto [x, y] = _FreeIndex;
  if (x < 0) return;
  const ItemNodeData* data = DataOfLevel(itemLevel);
  PoolManager* pool = PoolManager::InstanceIn(engine());
  // The pool is asked only when there is data, so no box is taken out that could not be filled.
  engine::GameObject* go = pool && data ? pool->GetPools(Pool::BaseItemBox, true) : nullptr;
  BoxBehaviour* box = go ? go->getComponent<BoxBehaviour>() : nullptr;
  if (!box) {
    SetFreeIndexGrid(x, y);  // nothing placed: the cell stays free
    return;
  }
  box->SetBusy(false);
  box->SetIndex(x, y);
  box->SetPosition(GetPositionWithIndex(x, y));
  box->Init(*data);
  box->SetEnable();
  box->SetUnbox(false);
  box->SetIcon(static_cast<BoxEnums::BoxId>(icon));
  // Boxes are reused, so both callbacks are set on every placement.
  box->onLanded = [this](BoxBehaviour&) { hooks().Sound(Sound::BoxAppear); };
  box->onOpen = [this](BoxBehaviour& b) { OpenBox(b); };
  SetNodeInGrid(x, y, box);
  // A shop box turns the cell's state off; SetBaseItemGrid turns it on again when the box opens.
  if (shopBox) SetStateInGrid(x, y, false);
}

void GameManager::OpenBox(BoxBehaviour& box) {
  hooks().Sound(Sound::BoxOpen);
  // Position and item data are copied before the box goes back to the pool, where it may be
  // reused.
  const engine::Vec3 p = box.GetPosition();
  const ItemNodeData data = box._ItemNodeData;
  // The item replaces the box in the same cell before the box is returned. The cell is never
  // vacated, so the free list needs no change.
  SetBaseItemGrid(data, box.GetIndexX(), box.GetIndexY());
  box.ReturnToPool();
  if (hooks().BoxOpened) hooks().BoxOpened();
  FxGridBurstAt(static_cast<int>(Pool::FxTapBox), p);
  FxGridBurstAt(static_cast<int>(Pool::FxExplode_Firework), p);
}

void GameManager::ForceUnlockAllBoxes() {
  for (int x = 0; x < _Column(); ++x)
    for (int y = 0; y < _Row(); ++y)
      if (auto* box = dynamic_cast<BoxBehaviour*>(GetNodeInGrid(x, y))) box->UnBox();
}

// Stores the level without comparing it to the old one, so the caller must check that it is
// higher, as MergeCompleted does.
void GameManager::SetUnlockHighItem(int level) {
  PlayerData::LastLevelUnlocked = level;
  PlayerData::SaveUnlockItemLevel();
  hooks().Unlock(level);
}

// --- input gates, turrets, tutorial help ---------------------------------------

void GameManager::RefreshStateShooter(bool state) {
  for (int x = 0; x < _Column(); ++x)
    for (int y = 0; y < _Row(); ++y)
      if (NodeComponent* n = GetNodeInGrid(x, y)) n->SetStatePause(state, false);
}

void GameManager::RefreshEquipmentData() {
  if (GameTables::IsLoaded()) GameData::RefreshEquipmentFactors(GameTables::Get());
}

// Scans column by column and returns the positions of the first two items that share a level and
// are not busy. Boxes are always busy, so they are never suggested. Empty when there is no pair.
std::vector<engine::Vec3> GameManager::GetRandomFreeToUseItemNode() const {
  for (int x = 0; x < _Column(); ++x)
    for (int y = 0; y < _Row(); ++y) {
      NodeComponent* a = GetNodeInGrid(x, y);
      if (!a || a->IsBusy()) continue;
      for (int i = 0; i < _Column(); ++i)
        for (int j = 0; j < _Row(); ++j) {
          NodeComponent* b = GetNodeInGrid(i, j);
          if (!b || b == a || b->IsBusy() || b->GetLevel() != a->GetLevel()) continue;
          return {a->GetPosition(), b->GetPosition()};
        }
    }
  return {};
}

void GameManager::EnableOutlineSelected(int instanceId, int level) {
  _IsEnableOutline = true;
  for (int x = 0; x < _Column(); ++x)
    for (int y = 0; y < _Row(); ++y)
      if (!IsOutOfMaxBase(x, y)) _INodeGrids[x][y]->EnableOutline(instanceId, level);
}

// Clears the whole grid, not just the open cells that EnableOutlineSelected reached, so no outline
// stays if the layout has changed.
void GameManager::DisableOutlineSelected() {
  _IsEnableOutline = false;
  for (auto& column : _INodeGrids)
    for (INodeGrid* cell : column)
      if (cell) cell->DisableOutline();
}

// --- touches ----------------------------------------------------------------------

void GameManager::Update() {
  auto& touch = engine().subsystem<engine::TouchInput>();
  // A touch that begins over the interface is ignored until it ends, even if the finger slides
  // onto the grid. The frame of its release is swallowed as well.
  if (touch.began()) ignoreTouch_ = touch.overUi();
  if (ignoreTouch_) {
    if (touch.ended()) ignoreTouch_ = false;
    return;
  }
  const engine::Vec3 point = flat(engine::Vec3{touch.worldPosition().x, touch.worldPosition().y, 0});
  // A drag already under way always gets its release, so nothing is left hanging.
  if (!(_IsReady && _IsTouchReady) && !(_IsBeginDrag && touch.ended())) {
    // A tap while input is closed still counts for the tutorial. An accepted touch reports its own
    // tap in Press, so it is not counted twice.
    if (touch.began()) hooks().TapAnyWhere();
    return;
  }
  if (touch.began()) {
    // A game over stops new presses, while a drag already begun can still be held and released.
    if (!_IsBeginDrag && !Is_game_over_loading) Press(point);
  } else if (touch.down()) {
    if (_IsBeginDrag) Hold(point);
  } else if (touch.ended()) {
    if (_IsBeginDrag) Release(point);
  }
}

// Hold just records the finger and raises _IsRenderDrag; the item moves here, after the frame's
// updates. A busy node such as a box never follows the finger.
void GameManager::LateUpdate() {
  if (_IsReady && _IsRenderDrag && !_IsNodeInBusy && _TransformInDrag) {
    _TransformInDrag->setPosition(flat(_DragPosition - _OffsetPosition));
    _IsRenderDrag = false;
  }
}

void GameManager::Press(engine::Vec3 point) {
  hooks().TapAnyWhere();
  _SetPosition = point;
  _DragPosition = point;
  _PreviousIndex = {GetIndexXWithPositionX(point.x), GetIndexYWithPositionY(point.y)};
  // The flying bonus is asked first, so a touch it claims does not also pick up the item below.
  if (hooks().BonusClaims(point)) return;
  NodeComponent* node = GetNodeInGrid(_PreviousIndex.first, _PreviousIndex.second);
  if (!node) return;
  _IsBeginDrag = true;
  _IsDrag = false;
  _IsRenderDrag = false;
  _NodeComponentInDrag = node;
  _IsNodeInBusy = node->IsBusy();
  _TransformInDrag = &node->transform();
  // Keeps the grabbed point under the finger. An item at (1, 1) touched at (1.2, 1.1) gives an
  // offset of (0.2, 0.1), so with the finger at (2.2, 1.1) it is drawn at (2, 1).
  _OffsetPosition = flat(point - node->GetPosition());
  node->SetStatePause(true, true);
}

void GameManager::Hold(engine::Vec3 point) {
  _DragPosition = point;
  if (_IsDrag) {
    _IsRenderDrag = true;
    return;
  }
  // Until the finger has moved this far the touch stays a tap, so a slight tremble does not start
  // a drag.
  if ((point - _SetPosition).length() < kDragThreshold) return;
  _IsDrag = true;
  NodeComponent* node = _NodeComponentInDrag;
  // A busy node gets no outline or delete area, yet _IsDrag is set, so Release does not take the
  // gesture for a tap and open the box.
  if (node && !_IsNodeInBusy) {
    SetEnableNodeIconItem(node->GetLevel(), node->GetIndexX(), node->GetIndexY(), {});
    EnableOutlineSelected(node->GetId(), node->GetLevel());
    StartDeleteAnimation();
    SetDragOrder(*node, true);
  }
  _IsRenderDrag = true;
}

// Ends the gesture as a tap, a merge, a swap, a delete, a move to a free cell or a slide back. A
// merge returns early; a swap goes on through the later tests with the item in its new cell.
void GameManager::Release(engine::Vec3 point) {
  _IsBeginDrag = false;
  _IsRenderDrag = false;
  DisableOutlineSelected();
  NodeComponent* node = _NodeComponentInDrag;
  _NodeComponentInDrag = nullptr;
  _TransformInDrag = nullptr;
  if (!node) return;
  // Drops the forced state from Press, so the turret acts by its row again.
  node->SetStatePause(true, false);
  SetDragOrder(*node, false);

  if (!_IsDrag) {
    if (_IsNodeInBusy)
      node->TouchBusy();
    else
      node->TouchHit();
    hooks().CompletedTutorial(kHowToPlay);
    return;
  }
  _IsDrag = false;
  // A busy node was never moved, so there is nothing to put back.
  if (_IsNodeInBusy) return;

  const int homeX = node->GetIndexX(), homeY = node->GetIndexY();
  // The target cell comes from where the item is drawn, not from the finger. The offset is taken
  // off just as in LateUpdate.
  const engine::Vec3 drop = flat(point - _OffsetPosition);
  _LastIndex = {GetIndexXWithPositionX(drop.x), GetIndexYWithPositionY(drop.y)};
  NodeComponent* target = GetNodeInGrid(_LastIndex.first, _LastIndex.second);
  _NodeComponentMerge = target;

  // With interaction off, an item dropped on another one skips merge and swap. That cell is
  // occupied, so unless it lies in the delete area the item slides home below.
  if (target && !target->IsBusy() && _IsInteractGame) {
    // Level 30 is the top: two 29s merge into a 30, while two 30s swap places. The last test is
    // needed because a drop on the item's own cell finds the item itself.
    if (target->GetLevel() <= 29 && target->GetLevel() == node->GetLevel() && target != node) {
      // The home cell is emptied and saved before the animation, while the target keeps its cell
      // until MergeCompleted replaces it. Input stays closed in between.
      SetNodeInGrid(homeX, homeY, nullptr);
      SetFreeIndexGrid(homeX, homeY);
      _IsReady = false;
      FxMergeTwo(GetPositionWithIndex(target->GetIndexX(), target->GetIndexY()), *target, *node,
                 [this, t = engine::WeakRef<NodeComponent>(target), d = engine::WeakRef<NodeComponent>(node)] {
                   MergeCompleted(t.get(), d.get());
                 });
      SetDisableNodeIconItem(homeX, homeY);
      if (auto* missions = MissionEventDispatcher::InstanceIn(engine()))
        missions->PostEvent(MissionEnums::MissionId::Merge);
      StopDeleteAnimation();
      return;
    }
    if (target != node) {
      const int tx = target->GetIndexX(), ty = target->GetIndexY();
      _IsReady = false;
      // Both items trade index, cell and save at once, and only the pictures catch up later. Both
      // cells stay occupied, so the free list does not change.
      target->SetIndex(homeX, homeY);
      SetNodeInGrid(homeX, homeY, target);
      SetStateInGrid(homeX, homeY, true);
      node->SetIndex(tx, ty);
      SetNodeInGrid(tx, ty, node);
      SetStateInGrid(tx, ty, true);
      node->SetPosition(GetPositionWithIndex(tx, ty));
      FxMoveNode(GetPositionWithIndex(homeX, homeY), target->transform(),
                 [this, t = engine::WeakRef<NodeComponent>(target), homeX, homeY] {
                   if (NodeComponent* moved = t.get()) {
                     moved->SetIndex(homeX, homeY);
                     moved->SetPosition(GetPositionWithIndex(homeX, homeY));
                     SetNodeInGrid(homeX, homeY, moved);
                   }
                   _IsReady = true;
                 });
      SetDisableNodeIconItem(homeX, homeY);
      SetDisableNodeIconItem(tx, ty);
    }
  }

  // The item's cell from here on (after a swap it stands in the target's cell).
  const int cellX = node->GetIndexX(), cellY = node->GetIndexY();
  // The flag is up only during a drag, and no item can be deleted before the first tutorial is
  // done. This test comes before the free-cell test, so the delete area wins where it overlaps a
  // cell.
  if (is_enable_delete_house && InsideDeleteArea(node->GetPosition()) && PlayerData::IsTutorialCompleted(kHowToPlay)) {
    SetNodeInGrid(cellX, cellY, nullptr);
    SetFreeIndexGrid(cellX, cellY);
    node->ReturnToPool();
    node->SetDisable();
    SetDisableNodeIconItem(homeX, homeY);
    FxGridBurstAt(static_cast<int>(Pool::FxTapFlower), position_delete_house);
    hooks().Sound(Sound::Backward);
    if (onCellMayBeFree) onCellMayBeFree();
  } else if (!IsOutOfGrid(_LastIndex.first, _LastIndex.second) &&
             !IsOutOfMaxBase(_LastIndex.first, _LastIndex.second) &&
             !IsExistsNodeInGrid(_LastIndex.first, _LastIndex.second)) {
    const auto [nx, ny] = _LastIndex;
    // The old cell is cleared and listed as free, then the new one is filled and taken off the
    // list. Skipping either list call would let a box land on an item or leave an empty cell
    // unused.
    SetNodeInGrid(cellX, cellY, nullptr);
    SetFreeIndexGrid(cellX, cellY);
    node->SetIndex(nx, ny);
    node->SetPosition(GetPositionWithIndex(nx, ny));
    FxPutNode(node->transform());
    SetNodeInGrid(nx, ny, node);
    SetStateInGrid(nx, ny, true);
    SetUnFreeIndexGrid(nx, ny);
    SetDisableNodeIconItem(homeX, homeY);
    hooks().Sound(Sound::Backward);
  } else {
    // Reached for a drop on the item's own cell, an occupied or locked one, or outside the grid,
    // and after a swap. An item swapped from (0, 1) to (2, 1) has cell (2, 1) here, so it settles
    // there and not at home.
    _IsReady = false;
    SetDisableNodeIconItem(homeX, homeY);
    FxMoveNode(GetPositionWithIndex(cellX, cellY), node->transform(),
               [this, n = engine::WeakRef<NodeComponent>(node), cellX, cellY] {
                 _IsReady = true;
                 if (NodeComponent* back = n.get()) back->SetPosition(GetPositionWithIndex(cellX, cellY));
               });
    hooks().Sound(Sound::Backward);
  }
  // Must follow the delete test above, since it lowers the flag that test reads. The merge branch
  // calls it before its own return.
  StopDeleteAnimation();
}

void GameManager::MergeCompleted(NodeComponent* target, NodeComponent* dragged) {
  // One of the items is gone, so the merge is dropped, but input must open again.
  if (!target || !dragged) {
    _IsReady = true;
    return;
  }
  // Level, experience and cell are read before the items return to the pool, because
  // SetBaseItemGrid may draw one of them again for the merged item.
  const int level = target->GetLevel();
  const int exp = target->GetExp();
  const int x = target->GetIndexX(), y = target->GetIndexY();
  const engine::Vec3 cellPosition = GetPositionWithIndex(x, y);
  target->ReturnToPool();
  target->SetDisable();
  dragged->ReturnToPool();
  dragged->SetDisable();
  _NodeComponentInDrag = nullptr;

  // The merged item takes the target's cell, and input opens when its appear tween ends. With no
  // data for the next level it opens at once.
  if (const ItemNodeData* next = DataOfLevel(level + 1))
    SetBaseItemGrid(*next, x, y, [this] { _IsReady = true; });
  else
    _IsReady = true;
  hooks().Sound(Sound::MergeCompleted);
  // Without a hub position the star flies to the middle of the screen's top edge.
  const engine::Vec3 hub = hubExpPosition ? hubExpPosition() : engine::Vec3{0, YPosition_Range_Camera, 0};
  // The experience is that of the merged items' level, not the new item's, and is granted when the
  // star arrives.
  FxStarsExp(cellPosition, hub, [this, exp] {
    hooks().Exp(exp);
    hooks().Sound(Sound::Stars);
  });
  // With 4 as the highest level so far, merging two 4s unlocks 5, while merging two 3s unlocks
  // nothing.
  if (PlayerData::LastLevelUnlocked < level + 1) SetUnlockHighItem(level + 1);
  FXSunshine(cellPosition);
  FxGridBurstAt(static_cast<int>(Pool::FxTapFlower), cellPosition);
  hooks().CompletedTutorial(kHowToPlay);
  if (engine().random().value() < kTalkChanceAfterMerge) hooks().Sound(Sound::ItemTouchTalk);
  if (onCellMayBeFree) onCellMayBeFree();
}

// --- delete area --------------------------------------------------------------------

void GameManager::StartDeleteAnimation() {
  // Raised before the early return, so Release can test the area even when there is no picture or
  // the pulse is already running.
  is_enable_delete_house = true;
  if (!transform_delete_house || deleteAnimation_.isActive()) return;
  engine::Transform& t = transform_delete_house->transform();
  t.setLocalScale(engine::Vec3::one());
  // Pulses between 1 and 1.15 without end, so StopDeleteAnimation has to kill it.
  deleteAnimation_ = engine().subsystem<engine::TweenManager>()
                         .scale(t, 1.15f, 0.3)
                         .setEase(engine::Ease::InOutSine)
                         .setLoops(-1, engine::LoopType::Yoyo);
  transform_delete_house->color = engine::Color::rgba8(255, 120, 100);
}

void GameManager::StopDeleteAnimation() {
  is_enable_delete_house = false;
  // The tween is killed before the scale is reset; otherwise it would write its own scale over it
  // on the next frame.
  deleteAnimation_.kill();
  if (!transform_delete_house) return;
  transform_delete_house->transform().setLocalScale(engine::Vec3::one());
  transform_delete_house->color = engine::Color::white();
}

bool GameManager::InsideDeleteArea(engine::Vec3 p) const {
  // Half the size on either side of the centre, edges excluded: with a width of 2 around x = 0,
  // 0.9 is inside and 1 is not.
  return std::fabs(p.x - position_delete_house.x) < width_delete_house * 0.5f &&
         std::fabs(p.y - position_delete_house.y) < height_delete_house * 0.5f;
}

void GameManager::SetDragOrder(NodeComponent& node, bool dragging) {
  std::vector<engine::SpriteRenderer*> sprites;
  // Includes inactive children, so a sprite that is switched on later has the right order too.
  node.gameObject().getComponentsInChildren(sprites, true);
  for (engine::SpriteRenderer* s : sprites) s->sortingOrder = dragging ? kDragOrder : kItemOrder;
}

// --- effects ------------------------------------------------------------------------

void GameManager::FxMoveNode(engine::Vec3 position, engine::Transform& t, OnCompleted onCompleted) {
  auto& tweens = engine().subsystem<engine::TweenManager>();
  // Running tweens on the transform are ended first in these effects, so that two of them do not
  // drive it at once.
  tweens.kill(t, true);
  tweens.move(t, position, kMoveSeconds).onComplete(std::move(onCompleted));
}

void GameManager::FxPutNode(engine::Transform& t, OnCompleted onCompleted) {
  auto& tweens = engine().subsystem<engine::TweenManager>();
  tweens.kill(t, true);
  t.setLocalScale(engine::Vec3::one() * 1.3f);
  tweens.scale(t, 1.0f, kAppearSeconds).setEase(engine::Ease::OutBack).onComplete(std::move(onCompleted));
}

void GameManager::FxTapNode(engine::Transform& t, OnCompleted onCompleted) {
  auto& tweens = engine().subsystem<engine::TweenManager>();
  tweens.kill(t, true);
  // The punch swings around the current scale, so it starts from 1 and not from whatever a stopped
  // tween left behind.
  t.setLocalScale(engine::Vec3::one());
  tweens.punchScale(t, {0.15f, 0.15f, 0}, 0.2, 4).onComplete(std::move(onCompleted));
}

void GameManager::FxAppear(engine::Transform& t, OnCompleted onCompleted) {
  auto& tweens = engine().subsystem<engine::TweenManager>();
  tweens.kill(t, true);
  t.setLocalScale({0, 0, 0});
  // OutBack runs a little past full size before it settles at 1.
  tweens.scale(t, 1.0f, kAppearSeconds).setEase(engine::Ease::OutBack).onComplete(std::move(onCompleted));
}

// Snaps both items onto the cell, moves them one unit apart and brings them back together. For a
// cell at x = 2 they go to 1 and 3, then return to 2. Both sides take equal time, so the callback
// hangs on the second item alone.
void GameManager::FxMergeTwo(engine::Vec3 position, NodeComponent& first, NodeComponent& second,
                             OnCompleted onCompleted) {
  auto& tweens = engine().subsystem<engine::TweenManager>();
  tweens.kill(first.transform(), true);
  tweens.kill(second.transform(), true);
  first.transform().setPosition(position);
  second.transform().setPosition(position);
  const engine::Vec3 left{position.x - 1, position.y, position.z}, right{position.x + 1, position.y, position.z};
  engine::Transform* a = &first.transform();
  engine::Transform* b = &second.transform();
  tweens.move(*a, left, kMergeStepSeconds).onComplete([&tweens, a, position] {
    tweens.move(*a, position, kMergeStepSeconds).setEase(engine::Ease::InBack);
  });
  tweens.move(*b, right, kMergeStepSeconds)
      .onComplete([&tweens, b, position, done = std::move(onCompleted),
                   self = engine::WeakRef<GameManager>(this)]() mutable {
        tweens.move(*b, position, kMergeStepSeconds).setEase(engine::Ease::InBack).onComplete([done, self] {
          // The callback uses the manager, so it is skipped if the manager was destroyed during
          // the animation.
          if (self.get() && done) done();
        });
      });
}

void GameManager::FxStarsExp(engine::Vec3 start, engine::Vec3 end, OnCompleted onCompleted) {
  PoolManager* pool = PoolManager::InstanceIn(engine());
  engine::GameObject* go = pool ? pool->GetPools(Pool::FxStarExp, true) : nullptr;
  if (!go) {
    // With no star to fly, the callback runs at once, so the experience is still granted.
    if (onCompleted) onCompleted();
    return;
  }
  auto& tweens = engine().subsystem<engine::TweenManager>();
  tweens.kill(go->transform());
  go->transform().setPosition(start);
  go->transform().setLocalScale(engine::Vec3::one());
  // A reused star may still be faded, so it is made opaque again.
  if (auto* s = go->getComponentInChildren<engine::SpriteRenderer>(true)) s->color.a = 1;
  tweens.move(go->transform(), flat(end), kStarSeconds)
      .setEase(engine::Ease::InBack)
      .onComplete([this, go, done = std::move(onCompleted)] {
        // The star goes back to the pool before the callback runs, so it is free again by then.
        if (PoolManager* p = PoolManager::InstanceIn(engine())) p->SetPools(Pool::FxStarExp, go);
        if (done) done();
      });
  tweens.localRotate(go->transform(), 360, kStarSeconds, engine::RotateMode::Beyond360);
}

void GameManager::FXSunshine(engine::Vec3 position) { FxGridBurstAt(static_cast<int>(Pool::FxSunshine), position); }

void GameManager::FxGridBurstAt(int poolKind, engine::Vec3 position) {
  PoolManager* pool = PoolManager::InstanceIn(engine());
  engine::GameObject* go = pool ? pool->GetPools(static_cast<Pool>(poolKind), true) : nullptr;
  if (!go) return;
  if (auto* fx = go->getComponent<FxGridBurst>()) {
    // The burst needs to know its pool, because it goes back there by itself when it has faded.
    fx->poolId = static_cast<Pool>(poolKind);
    fx->Play(position);
  } else {
    // Effects without the burst component are placed half a cell height above the given point.
    go->transform().setPosition({position.x, position.y + _HeightOffset * 0.5f, 0});  // it returns on its own timer
  }
}
