/*
 * Decides on each late update whether the overlay shows a lesson step, a feature hint or nothing.
 * Until the lesson is saved as completed, its step is worked out afresh from the grid; after that,
 * hints are tried one at a time following a quiet gap. current_ and step_ say what is running, and
 * the grid, the overlay and the screen's buttons report back through the Post methods and the
 * dismiss callback. Reports end a hint at once, but in the lesson they only set a flag that the
 * next late update checks against the number of items.
 */
#include "ui/TutorialManager.h"

#include <algorithm>

#include "data/constants/GameConfig.h"
#include "data/save/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/input/TouchInput.h"
#include "engine/log/Logger.h"
#include "engine/ui/Button.h"
#include "engine/ui/ViewFind.h"
#include "engine/view/Camera.h"
#include "engine/view/Letterbox.h"
#include "game/core/ApplicationManager.h"
#include "game/enemy/EnemyManager.h"
#include "game/grid/BoxBehaviour.h"
#include "game/grid/GameManager.h"
#include "game/grid/NodeComponent.h"
#include "game/number/Helper.h"
#include "ui/GameScene.h"
#include "ui/UIGameManager.h"
#include "ui/UITutorial.h"

using TutorialId = TutorialEnums::TutorialId;
using engine::ViewFind;

namespace {
// The smallest rectangle holding both: {0, 0, 10, 10} and {30, 5, 10, 10} give {0, 0, 40, 15}.
engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  const float l = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
  return {l, bottom, std::max(a.x + a.w, b.x + b.w) - l, std::max(a.y + a.h, b.y + b.h) - bottom};
}
}  // namespace

void TutorialManager::Start() {
  if (_UiTutorial)
    _UiTutorial->onDismiss = [this] {
      // Dismissing the overlay ends a hint only; a lesson step has to be carried out.
      if (step_ == Step::Hint) CompleteHint();
    };
  if (!PlayerData::IsTutorialCompleted(TutorialId::HowToPlayGame)) current_ = TutorialId::HowToPlayGame;
}

// Asks that the overlay is showing, so a hint hidden behind a dialog is not completed by a tap.
void TutorialManager::PostTapAnyWhere() {
  // The grid hears only touches that got through the window: the hint's target was touched.
  if (step_ == Step::Hint && _UiTutorial && _UiTutorial->IsShown()) CompleteHint();
}

// Reports for a tutorial that is not current are dropped, so callers may report freely.
void TutorialManager::PostCompletedTutorial(TutorialId id) {
  if (id != current_) return;
  if (step_ == Step::Hint) {
    CompleteHint();
    return;
  }
  if (id != TutorialId::HowToPlayGame) return;
  // The grid reports taps, buys and merges alike; only a merge (one item fewer, seen once the
  // merge has settled) ends the lesson.
  if (step_ == Step::Merge) stepReported_ = true;
}

// Ends the lesson. The save comes first because it needs current_, which the next line clears.
void TutorialManager::Complete() {
  PlayerData::SaveTutorial(current_, true);
  current_ = TutorialId::None;
  step_ = Step::None;
  if (_UiTutorial) _UiTutorial->Hide();
  if (EnemyManager* enemies = EnemyManager::InstanceIn(engine())) enemies->IsReady = true;
}

// Counts occupied cells without boxes: three turrets and one box give 3. Opening a box therefore
// cannot look like a merge, which lowers the count.
int TutorialManager::CountItems() const {
  const GameManager* grid = GameManager::InstanceIn(engine());
  if (!grid) return 0;
  int n = 0;
  for (int x = 0; x < grid->_Column(); ++x)
    for (int y = 0; y < grid->_Row(); ++y)
      if (NodeComponent* node = grid->GetNodeInGrid(x, y); node && !dynamic_cast<BoxBehaviour*>(node)) ++n;
  return n;
}

// Projects two opposite corners of the cell to canvas units. The lift of half a cell moves the
// rectangle up to the picture, so with position y = 0 and cell height H it spans 0 to H. The
// minimum and absolute values keep the size positive whichever way the axes run.
engine::Rect TutorialManager::CellRect(engine::Vec3 p) const {
  const auto& camera = engine().subsystem<engine::Camera>();
  const float lift = GameScene::kCellHeight * 0.5f;
  const engine::Vec2 a = engine::Letterbox::screenToCanvas(
      camera.worldToScreen({p.x - GameScene::kCellWidth * 0.5f, p.y + lift - GameScene::kCellHeight * 0.5f}));
  const engine::Vec2 b = engine::Letterbox::screenToCanvas(
      camera.worldToScreen({p.x + GameScene::kCellWidth * 0.5f, p.y + lift + GameScene::kCellHeight * 0.5f}));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Adds the full price, not just the shortfall: with 30 coins and a price of 100 the player ends up
// with 130. Does nothing when the box is already affordable.
void TutorialManager::GiveFirstBox() {
  UIGameManager* screen = UIGameManager::InstanceIn(engine());
  if (!screen || Helper::CanAfford(PlayerData::Coins, PlayerData::CoinUnit, screen->price, screen->price_unit)) return;
  Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, screen->price, screen->price_unit);
  PlayerData::SaveCoins();
  screen->UpdateTextCoins();
}

// Tries a box first, then a pair, then the buy button, so the step follows the grid even if the
// player acts out of order. On None the target and point hold nothing to use.
TutorialManager::Step TutorialManager::Due(engine::Rect& target, engine::Vec2& point) {
  GameManager* grid = GameManager::InstanceIn(engine());
  if (!grid) return Step::None;
  // A box landing in an earlier cell (the periodic box) must not pull the window off the one the player reaches for.
  auto* pointed = step_ == Step::OpenBox && boxX_ >= 0 ? dynamic_cast<BoxBehaviour*>(grid->GetNodeInGrid(boxX_, boxY_))
                                                       : nullptr;
  // Searches only when the remembered cell no longer holds a box; the first one found becomes the
  // new remembered cell.
  for (int x = 0; x < grid->_Column() && !pointed; ++x)
    for (int y = 0; y < grid->_Row() && !pointed; ++y)
      if ((pointed = dynamic_cast<BoxBehaviour*>(grid->GetNodeInGrid(x, y)))) {
        boxX_ = x;
        boxY_ = y;
      }
  if (pointed) {
    target = CellRect(pointed->GetPosition());
    point = target.center();
    return Step::OpenBox;
  }
  const std::vector<engine::Vec3> pair = grid->GetRandomFreeToUseItemNode();
  if (pair.size() == 2) {
    target = Union(CellRect(pair[0]), CellRect(pair[1]));
    // The window spans both turrets, while the hand starts on the first.
    point = CellRect(pair[0]).center();
    return Step::Merge;
  }
  UIGameManager* screen = UIGameManager::InstanceIn(engine());
  if (!screen || !screen->btnQuickBuy) return Step::None;
  const auto* rect = screen->btnQuickBuy->gameObject().getComponent<engine::RectTransform>();
  if (!rect) return Step::None;
  target = rect->canvasRect();
  // A button 100 wide and 50 high at the origin puts the hand at (80, 15).
  point = {target.center().x + target.w * 0.3f, target.y + target.h * 0.3f};  // clear of the caption
  return Step::TapQuickBuy;
}

// Hints wait for the lesson's saved flag, so the two halves do not compete for the overlay.
void TutorialManager::LateUpdate() {
  if (!_UiTutorial) return;
  if (current_ == TutorialId::HowToPlayGame)
    LateUpdateLesson();
  else if (PlayerData::IsTutorialCompleted(TutorialId::HowToPlayGame))
    LateUpdateHints();
}

// Saves before EndHint, which clears the id being saved.
void TutorialManager::CompleteHint() {
  engine::logInfo("tutorial {} done", TutorialEnums::GetTutorialKey(current_));
  PlayerData::SaveTutorial(current_, true);
  EndHint();
}

void TutorialManager::EndHint() {
  current_ = TutorialId::None;
  step_ = Step::None;
  // Restarts the gap, so the next hint waits the full eight seconds whether this one was completed
  // or dropped.
  quiet_ = 0;
  _UiTutorial->Hide();
}

// Fails below the unlock level, or when the button is missing or cannot be pressed, so a hint does
// not point at something the player cannot use.
bool TutorialManager::ButtonTarget(const char* name, int level, engine::Rect& target, engine::Vec2& point) const {
  if (PlayerData::Level < level) return false;
  const UIGameManager* screen = UIGameManager::InstanceIn(engine());
  const auto* button = screen ? ViewFind::Child<engine::Button>(screen->gameObject(), name) : nullptr;
  if (!button || !button->isInteractable()) return false;
  const auto* rect = button->gameObject().getComponent<engine::RectTransform>();
  if (!rect) return false;
  target = rect->canvasRect();
  // Near the top: the hand hangs below its fingertip, and the buttons sit at the screen's edges.
  point = {target.center().x + target.w * 0.2f, target.y + target.h * 0.9f};
  return true;
}

// Asked both to start a hint and on each late update while it runs. False therefore means "not
// yet" in the first case and drops the hint in the second.
bool TutorialManager::HintTarget(TutorialId id, engine::Rect& target, engine::Vec2& point) const {
  GameManager* grid = GameManager::InstanceIn(engine());
  if (!grid) return false;
  switch (id) {
    case TutorialId::HowToTouchBox:
      for (int x = 0; x < grid->_Column(); ++x)
        for (int y = 0; y < grid->_Row(); ++y)
          if (auto* box = dynamic_cast<BoxBehaviour*>(grid->GetNodeInGrid(x, y)); box && box->IsReady) {
            target = CellRect(box->GetPosition());
            point = target.center();
            return true;
          }
      return false;
    case TutorialId::HowToMerge: {
      const std::vector<engine::Vec3> pair = grid->GetRandomFreeToUseItemNode();
      if (pair.size() != 2) return false;
      target = Union(CellRect(pair[0]), CellRect(pair[1]));
      point = CellRect(pair[0]).center();
      return true;
    }
    case TutorialId::HowToTouchItemBack: {
      // Applies only when no cell is free and there is a bin to point at.
      if (grid->IsFreeIndexGrid() || !grid->transform_delete) return false;
      // The lowest turret is the one to spare; the window reaches down to the bin.
      NodeComponent* spare = nullptr;
      for (int x = 0; x < grid->_Column(); ++x)
        for (int y = 0; y < grid->_Row(); ++y)
          if (NodeComponent* n = grid->GetNodeInGrid(x, y); n && !n->IsBusy() && (!spare || n->GetLevel() < spare->GetLevel()))
            spare = n;
      if (!spare) return false;
      // A turret is dropped where a finger on its picture, half a cell above it, meets the bin.
      point = CellRect(spare->GetPosition()).center();
      target = Union(CellRect(spare->GetPosition()), CellRect(grid->transform_delete->position()));
      return true;
    }
    case TutorialId::HowToSpeedUp: return ButtonTarget("btnSpeedUp", kSpeedUpHintLevel, target, point);
    case TutorialId::HowToUpgradeEquipments:
      return ButtonTarget("btnEquipment", GameConfig::UnlockEquipmentLevel, target, point);
    case TutorialId::HowToUpgradeItems: return ButtonTarget("btnShop", GameConfig::UnlockShopLevel, target, point);
    case TutorialId::HowToSpin: {
      const UIGameManager* screen = UIGameManager::InstanceIn(engine());
      // Shown once there is a spin to take: the wheel button swings then.
      return screen && screen->IsLuckyWheelAnimated() &&
             ButtonTarget("btnWheel", GameConfig::UnlockLuckyWheelLevel, target, point);
    }
    default: return false;
  }
}

// Called on each late update of the hint phase, but adds the listeners once, as soon as the screen
// exists. Repeating it would stack up listeners on the buttons.
void TutorialManager::BindHintButtons() {
  const UIGameManager* screen = UIGameManager::InstanceIn(engine());
  if (hintButtonsBound_ || !screen) return;
  hintButtonsBound_ = true;
  // (The speed-up dialog reports its own opening.)
  const std::pair<const char*, TutorialId> buttons[] = {{"btnEquipment", TutorialId::HowToUpgradeEquipments},
                                                        {"btnShop", TutorialId::HowToUpgradeItems},
                                                        {"btnWheel", TutorialId::HowToSpin}};
  for (const auto& [name, id] : buttons)
    if (auto* button = ViewFind::Child<engine::Button>(screen->gameObject(), name))
      button->addListener([this, id = id] { PostCompletedTutorial(id); });
}

const char* TutorialManager::HintKey(TutorialId id) {
  switch (id) {
    case TutorialId::HowToTouchBox: return "Text_tutorial_touch_box";
    case TutorialId::HowToMerge: return "Text_tutorial_merge_more";
    case TutorialId::HowToTouchItemBack: return "Text_tutorial_item_back";
    case TutorialId::HowToSpeedUp: return "Text_tutorial_speed_up";
    case TutorialId::HowToUpgradeEquipments: return "Text_tutorial_equipment";
    case TutorialId::HowToUpgradeItems: return "Text_tutorial_upgrade_items";
    case TutorialId::HowToSpin: return "Text_tutorial_spin";
    default: return "";
  }
}

// Either keeps the running hint up to date or looks for the next one, not both in one call.
void TutorialManager::LateUpdateHints() {
  BindHintButtons();
  const ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  GameManager* grid = GameManager::InstanceIn(engine());
  const bool dialog = app && app->IsDialogEnable;
  engine::Rect target;
  engine::Vec2 point;
  if (step_ == Step::Hint) {
    // Recomputed each time, so the window follows a target that moves.
    if (PlayerData::IsTutorialCompleted(current_) || !HintTarget(current_, target, point)) {
      // Done elsewhere, or its target went away: it comes back when it applies again.
      EndHint();
    } else if (dialog) {
      // Only hidden: the step stays, so the hint returns when the dialog closes.
      _UiTutorial->Hide();
    } else {
      _UiTutorial->Show(target, point, HintKey(current_), true);
    }
    return;
  }
  // Some seconds after the last tutorial, a hint starts at a calm moment: no dialog, no move, no finger down.
  quiet_ = std::min(kHintGapSeconds, quiet_ + static_cast<float>(engine().clock().unscaledDeltaTime()));
  if (quiet_ < kHintGapSeconds || dialog || !grid || !grid->_IsReady || !grid->_IsTouchReady || grid->_IsBeginDrag ||
      engine().subsystem<engine::TouchInput>().down())
    return;
  // Enum order is the priority order, and the hints must come after HowToTouchBox's predecessors:
  // the first one unfinished with a target wins.
  for (int i = static_cast<int>(TutorialId::HowToTouchBox); i < TutorialEnums::GetSizeTutorial(); ++i) {
    const auto id = static_cast<TutorialId>(i);
    if (PlayerData::IsTutorialCompleted(id)) continue;
    if (id == TutorialId::HowToTouchItemBack && !grid->IsFreeIndexGrid()) {
      // A full grid: open its boxes first, so every cell shows what it holds.
      bool boxes = false;
      for (int x = 0; x < grid->_Column() && !boxes; ++x)
        for (int y = 0; y < grid->_Row() && !boxes; ++y) boxes = dynamic_cast<BoxBehaviour*>(grid->GetNodeInGrid(x, y));
      if (boxes) {
        grid->ForceUnlockAllBoxes();
        // Stops here so that the grid is judged again on a later update, once the boxes have been
        // dealt with. The quiet time stays full, so there is no new wait.
        return;
      }
    }
    if (!HintTarget(id, target, point)) continue;
    current_ = id;
    step_ = Step::Hint;
    engine::logInfo("tutorial {} shown", TutorialEnums::GetTutorialKey(id));
    _UiTutorial->Show(target, point, HintKey(id), true);
    return;
  }
}

void TutorialManager::LateUpdateLesson() {
  if (PlayerData::IsTutorialCompleted(current_)) {  // done elsewhere (another device's save, a test)
    Complete();
    return;
  }
  const ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  const GameManager* grid = GameManager::InstanceIn(engine());
  // A dialog or a move in progress has the screen to itself for now.
  if ((app && app->IsDialogEnable) || !grid || grid->_IsBeginDrag) {
    // A dialog hides the window, while a drag leaves it as it is.
    if (app && app->IsDialogEnable) _UiTutorial->Hide();
    return;
  }
  // Needs both the report and a lower count: two turrets merged into one give 1 < 2, while a plain
  // tap changes nothing. This has to come before Due, which may find a new step and lead to the
  // count and flag being reset below.
  if (step_ == Step::Merge && stepReported_ && CountItems() < itemsBeforeMerge_) {
    Complete();
    return;
  }
  engine::Rect target;
  engine::Vec2 point;
  const Step due = Due(target, point);
  // Runs once on entering a step, so the gift is not repeated on every update while the buy button
  // is pointed at.
  if (due != step_) {
    step_ = due;
    if (due == Step::TapQuickBuy) GiveFirstBox();
    // Taken on entry as the number a merge must bring down; -1 in other steps, where no count can
    // be lower.
    itemsBeforeMerge_ = due == Step::Merge ? CountItems() : -1;
    stepReported_ = false;
  }
  // Indexed by the Step value, so the order must match the enum from None to Merge. Due does not
  // return Hint, which would fall past the end.
  static const char* const keys[] = {"", "Text_tutorial_tap_buy", "Text_tutorial_open_box", "Text_tutorial_merge"};
  if (due == Step::None)
    _UiTutorial->Hide();
  else
    _UiTutorial->Show(target, point, keys[static_cast<int>(due)]);
}
