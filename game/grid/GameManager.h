/*
 * Declares the scene singleton that joins a plain GridLayout value to tables of raw node pointers.
 * Position and open-area questions are passed straight to layout_, while a cell's content is
 * looked up through GetNodeInGrid. Free cells are held separately as two index lists. The scene
 * fills the public settings first, and Start, Update and LateUpdate then run as engine overrides.
 * The drag fields carry one touch from frame to frame.
 */
#pragma once
// The merge grid of the game scene: the cells, the items and boxes on them,
// the free list, the player's touches (drag, merge, swap, move, return,
// delete) and the effects that show them. Every change of a cell's content
// is saved at once ("ItemStatic-{x}-{y}").
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/events/EventCallback.h"
#include "data/tables/ItemNodeData.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"
#include "game/grid/GridLayout.h"

namespace engine {
// A bare name is enough for types used here only by pointer or reference. The layout, tween and
// event members are held by value, so they need their full headers.
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
class Transform;
}
class BoxBehaviour;
class GameHooks;
class INodeGrid;
class ItemNodeGroupData;
class LevelData;
class NodeComponent;
class NodeGridComponent;

class GameManager : public engine::SingletonBehaviour<GameManager> {
 public:
  using Index = std::pair<int, int>;
  using CellFactory = std::function<engine::GameObject*(engine::Engine&, engine::Transform* parent)>;
  using OnCompleted = std::function<void()>;

  static constexpr float kDragThreshold = 0.1f;
  static constexpr double kMoveSeconds = 0.1;
  static constexpr double kAppearSeconds = 0.1;
  static constexpr double kMergeStepSeconds = 0.2;
  static constexpr double kStarSeconds = 0.5;
  static constexpr float kTalkChanceAfterMerge = 0.4f;

  // --- scene settings (set by the scene before the first frame) ----------
  CellFactory _TransformNode;
  engine::Transform* _TransformStartPosition = nullptr;
  int _MaxRow = 4;
  int _MaxColumn = 5;
  float _DistanceOffset = 0.1f;
  float _WidthOffset = 1.2f;
  float _HeightOffset = 1.0f;
  const ItemNodeGroupData* _ItemNodeGroupData = nullptr;
  const LevelData* _LevelData = nullptr;
  engine::SpriteRenderer* transform_delete_house = nullptr;
  engine::Transform* transform_delete = nullptr;
  engine::BoxCollider2D* trigger_collider_box_death = nullptr;

  // --- run-time state -------------------------------------------------------
  engine::Vec3 _DefaultPosition{}, _SetPosition{}, _DragPosition{}, _OffsetPosition{};
  // {-1, -1} can stand for "no cell" because IsOutOfGrid is true for any negative index.
  Index _PreviousIndex{-1, -1}, _LastIndex{-1, -1}, _FreeIndex{-1, -1};
  // These raw pointers own nothing. A node that leaves the grid while still named here would stay
  // reachable through them, so they have to be cleared along with it.
  NodeComponent* _NodeComponentInDrag = nullptr;
  NodeComponent* _NodeComponentMerge = nullptr;
  engine::Transform* _TransformInDrag = nullptr;
  bool _IsDrag = false, _IsBeginDrag = false, _IsReady = false, _IsRenderDrag = false, _IsTouchReady = false;
  bool _IsNodeInBusy = false, _IsEnableOutline = false, _IsInteractGame = false, is_enable_delete_house = false;
  bool Is_game_over_loading = false;
  // Half extents around the world origin: the side tests compare against both -X and +X. While
  // they are still 0, any x other than 0 counts as outside.
  float XPosition_Range_Camera = 0, YPosition_Range_Camera = 0;
  float height_delete_house = 0, width_delete_house = 0;
  engine::Vec3 position_delete_house{};
  std::string tag_enemy = "Enemy";

  // Told when a merge or a delete may have freed a cell (the box timer waits for one).
  std::function<void()> onCellMayBeFree;
  // World position of the game screen's experience counter (the merge star flies there).
  std::function<engine::Vec3()> hubExpPosition;

  // Size of the open area, not of the full grid in _MaxRow and _MaxColumn. A GridLayout on its
  // defaults reports 2 rows here even though its MaxRow is 5.
  int _Row() const { return layout_.Row; }
  int _Column() const { return layout_.Column; }
  int _MaxNodeActive() const { return layout_.MaxNodeActive; }
  const GridLayout& Layout() const { return layout_; }

  // --- geometry -------------------------------------------------------------
  engine::Vec3 GetPositionWithIndex(int xColumn, int yRow) const { return layout_.PositionOf(xColumn, yRow); }
  // The result can be -1 or lie past the open area, so test it before using it as an index.
  int GetIndexXWithPositionX(float x) const { return layout_.ColumnOf(x); }
  int GetIndexYWithPositionY(float y) const { return layout_.RowOf(y); }
  bool IsOutOfGrid(int x, int y) const { return layout_.IsOutOfGrid(x, y); }
  // Counts cells row by row and knows nothing of the side edges. With 4 columns and 6 active
  // cells, (1,1) gives 1*4+1 = 5 and is open, while (2,1) gives 6 and is closed. But (5,0) also
  // gives 5 and passes, so IsOutOfGrid must be asked as well.
  bool IsOutOfMaxBase(int x, int y) const { return layout_.IsOutOfMaxBase(x, y); }
  static bool IsBaseActiveWeapon(int row) { return row == 0; }
  bool IsOutSiteLeft(float x) const { return x < -XPosition_Range_Camera; }
  bool IsOutSiteRight(float x) const { return x > XPosition_Range_Camera; }
  bool IsOutSiteDown(float y) const { return y < -YPosition_Range_Camera; }
  // Tests the upper edge only; a point far below the view still passes, and IsOutSiteDown covers
  // that side.
  bool IsActiveGetHit(float y) const { return y < YPosition_Range_Camera; }

  // --- cells ----------------------------------------------------------------
  NodeComponent* GetNodeInGrid(int x, int y) const;
  bool IsExistsNodeInGrid(int x, int y) const { return GetNodeInGrid(x, y) != nullptr; }
  void SetNodeInGrid(int x, int y, NodeComponent* node);
  void SetStateInGrid(int x, int y, bool isActive);
  void SetEnableNodeIconItem(int level, int x, int y, const std::string& key);
  void SetDisableNodeIconItem(int x, int y);
  NodeGridComponent* GetCell(int x, int y) const;

  // --- free list ------------------------------------------------------------
  Index GetFreeIndexGrid();
  void SetUnFreeIndexGrid(int x, int y);
  void SetFreeIndexGrid(int x, int y);
  // Looks at the column list alone, as FreeCount does, so both answers hold only while the row
  // list has the same length.
  bool IsFreeIndexGrid() const { return !_FreeIndexXColumn.empty(); }
  void UpdateFreeList();
  size_t FreeCount() const { return _FreeIndexXColumn.size(); }

  // --- items and boxes --------------------------------------------------------
  void SetBaseItemGrid(const ItemNodeData& data, int x, int y, OnCompleted onCompleted = {});
  void SetRandomReward();
  void SetRandomTouchBoxReward();
  void SetBoxReward(int item_level);
  void ForceUnlockAllBoxes();
  void SetUnlockHighItem(int level);
  void InstanceBase();

  // --- input gates and turrets -------------------------------------------------
  void EnableTouch() { _IsTouchReady = true; }
  // Lowers the flag and nothing else: _IsDrag and _TransformInDrag keep their values, so this call
  // does not itself end a drag under way.
  void DisableTouch() { _IsTouchReady = false; }
  void OnInteractGame(bool state) { _IsInteractGame = state; }
  void RefreshStateShooter(bool state);
  // The equipment's damage and critical factors, again (scene start and RefreshEquipmentData).
  void RefreshEquipmentData();
  std::vector<engine::Vec3> GetRandomFreeToUseItemNode() const;
  void EnableOutlineSelected(int instanceId, int level);
  void DisableOutlineSelected();

  // --- effects --------------------------------------------------------------
  void FxMoveNode(engine::Vec3 position, engine::Transform& t, OnCompleted onCompleted);
  // The default callback is an empty std::function, and calling one throws std::bad_function_call,
  // so test it before the call.
  void FxPutNode(engine::Transform& t, OnCompleted onCompleted = {});
  void FxTapNode(engine::Transform& t, OnCompleted onCompleted = {});
  void FxAppear(engine::Transform& t, OnCompleted onCompleted);
  void FxMergeTwo(engine::Vec3 position, NodeComponent& first, NodeComponent& second, OnCompleted onCompleted);
  void FxStarsExp(engine::Vec3 start, engine::Vec3 end, OnCompleted onCompleted);
  void FXSunshine(engine::Vec3 position);
  // A short burst of a pooled effect kind at a position.
  void FxGridBurstAt(int poolKind, engine::Vec3 position);

  // Every cell of the full grid, x-major.
  const std::vector<std::vector<NodeGridComponent*>>& Cells() const { return _GridNode; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 protected:
  void OnSingletonDestroy() override;

 private:
  GameHooks& hooks();
  const ItemNodeData* DataOfLevel(int level) const;
  void LoadBase();
  void PlaceBox(int itemLevel, int icon, bool shopBox);
  void OpenBox(BoxBehaviour& box);
  void Press(engine::Vec3 point);
  void Hold(engine::Vec3 point);
  void Release(engine::Vec3 point);
  void MergeCompleted(NodeComponent* target, NodeComponent* dragged);
  void StartDeleteAnimation();
  void StopDeleteAnimation();
  bool InsideDeleteArea(engine::Vec3 p) const;
  void SetDragOrder(NodeComponent& node, bool dragging);

  // The geometry methods read this copy, not the scene settings. A new _WidthOffset has no effect
  // on them until it is carried over into the layout.
  GridLayout layout_;
  // Holds raw pointers, so clearing or resizing the vectors destroys no node.
  std::vector<std::vector<NodeComponent*>> _ItemNode;
  std::vector<std::vector<NodeGridComponent*>> _GridNode;
  // The display side of a cell. NodeGridComponent has two bases, so its INodeGrid pointer may
  // differ in address from its NodeComponent pointer; convert with the full type visible, never
  // with a reinterpret cast.
  std::vector<std::vector<INodeGrid*>> _INodeGrids;
  // Parallel lists: entry i of both together names one free cell. Add and remove at the same
  // position in both, or columns pair with the wrong rows.
  std::vector<int> _FreeIndexXColumn, _FreeIndexYColumn;
  engine::Tween deleteAnimation_;
  EventCallback onInteractEvent_, onRefreshUpgrade_, onRefreshEquipment_;
  bool ignoreTouch_ = false;  // the current touch began on the game screen's UI
};
