#include "ui/TutorialManager.h"

#include <algorithm>

#include "data/save/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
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

void TutorialManager::Start() {
  if (!PlayerData::IsTutorialCompleted(TutorialId::HowToPlayGame)) current_ = TutorialId::HowToPlayGame;
}

void TutorialManager::PostTapAnyWhere() {}

void TutorialManager::PostCompletedTutorial(TutorialId id) {
  if (id != current_ || id != TutorialId::HowToPlayGame) return;
  // The grid reports taps, buys and merges alike; only a merge (one item fewer, seen once the
  // merge has settled) ends the lesson.
  if (step_ == Step::Merge) stepReported_ = true;
}

void TutorialManager::Complete() {
  PlayerData::SaveTutorial(current_, true);
  current_ = TutorialId::None;
  step_ = Step::None;
  if (_UiTutorial) _UiTutorial->Hide();
  if (EnemyManager* enemies = EnemyManager::InstanceIn(engine())) enemies->IsReady = true;
}

int TutorialManager::CountItems() const {
  const GameManager* grid = GameManager::InstanceIn(engine());
  if (!grid) return 0;
  int n = 0;
  for (int x = 0; x < grid->_Column(); ++x)
    for (int y = 0; y < grid->_Row(); ++y)
      if (NodeComponent* node = grid->GetNodeInGrid(x, y); node && !dynamic_cast<BoxBehaviour*>(node)) ++n;
  return n;
}

engine::Rect TutorialManager::CellRect(engine::Vec3 p) const {
  const auto& camera = engine().subsystem<engine::Camera>();
  const float lift = GameScene::kCellHeight * 0.5f;
  const engine::Vec2 a = engine::Letterbox::screenToCanvas(
      camera.worldToScreen({p.x - GameScene::kCellWidth * 0.5f, p.y + lift - GameScene::kCellHeight * 0.5f}));
  const engine::Vec2 b = engine::Letterbox::screenToCanvas(
      camera.worldToScreen({p.x + GameScene::kCellWidth * 0.5f, p.y + lift + GameScene::kCellHeight * 0.5f}));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void TutorialManager::GiveFirstBox() {
  UIGameManager* screen = UIGameManager::InstanceIn(engine());
  if (!screen || Helper::CanAfford(PlayerData::Coins, PlayerData::CoinUnit, screen->price, screen->price_unit)) return;
  Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, screen->price, screen->price_unit);
  PlayerData::SaveCoins();
  screen->UpdateTextCoins();
}

TutorialManager::Step TutorialManager::Due(engine::Rect& target, engine::Vec2& point) {
  GameManager* grid = GameManager::InstanceIn(engine());
  if (!grid) return Step::None;
  for (int x = 0; x < grid->_Column(); ++x)
    for (int y = 0; y < grid->_Row(); ++y)
      if (auto* box = dynamic_cast<BoxBehaviour*>(grid->GetNodeInGrid(x, y))) {
        target = CellRect(box->GetPosition());
        point = target.center();
        return Step::OpenBox;
      }
  const std::vector<engine::Vec3> pair = grid->GetRandomFreeToUseItemNode();
  if (pair.size() == 2) {
    const engine::Rect a = CellRect(pair[0]), b = CellRect(pair[1]);
    const float l = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    target = {l, bottom, std::max(a.x + a.w, b.x + b.w) - l, std::max(a.y + a.h, b.y + b.h) - bottom};
    point = a.center();
    return Step::Merge;
  }
  UIGameManager* screen = UIGameManager::InstanceIn(engine());
  if (!screen || !screen->btnQuickBuy) return Step::None;
  const auto* rect = screen->btnQuickBuy->gameObject().getComponent<engine::RectTransform>();
  if (!rect) return Step::None;
  target = rect->canvasRect();
  point = {target.center().x + target.w * 0.3f, target.y + target.h * 0.3f};  // clear of the caption
  return Step::TapQuickBuy;
}

void TutorialManager::LateUpdate() {
  if (current_ != TutorialId::HowToPlayGame || !_UiTutorial) return;
  if (PlayerData::IsTutorialCompleted(current_)) {  // done elsewhere (another device's save, a test)
    Complete();
    return;
  }
  const ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  const GameManager* grid = GameManager::InstanceIn(engine());
  // A dialog or a move in progress has the screen to itself for now.
  if ((app && app->IsDialogEnable) || !grid || grid->_IsBeginDrag) {
    if (app && app->IsDialogEnable) _UiTutorial->Hide();
    return;
  }
  if (step_ == Step::Merge && stepReported_ && CountItems() < itemsBeforeMerge_) {
    Complete();
    return;
  }
  engine::Rect target;
  engine::Vec2 point;
  const Step due = Due(target, point);
  if (due != step_) {
    step_ = due;
    if (due == Step::TapQuickBuy) GiveFirstBox();
    itemsBeforeMerge_ = due == Step::Merge ? CountItems() : -1;
    stepReported_ = false;
  }
  static const char* const keys[] = {"", "Text_tutorial_tap_buy", "Text_tutorial_open_box", "Text_tutorial_merge"};
  if (due == Step::None)
    _UiTutorial->Hide();
  else
    _UiTutorial->Show(target, point, keys[static_cast<int>(due)]);
}
