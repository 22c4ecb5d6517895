#include "app/AutoPlayer.h"

#include <cmath>

#include "data/constants/GameConfig.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/ViewFind.h"
#include "game/core/ApplicationManager.h"
#include "engine/view/Camera.h"
#include "game/grid/BoxBehaviour.h"
#include "game/grid/GameManager.h"
#include "game/grid/NodeComponent.h"
#include "features/BonusManager.h"
#include "features/MissionItems.h"
#include "features/MissionManager.h"
#include "features/MoreCashManager.h"
#include "features/SpeedUpManager.h"
#include "features/WheelLuckyManager.h"
#include "ui/TutorialManager.h"
#include "start/KivoHome.h"
#include "ui/UIGameManager.h"

namespace {

double amount(double value, int unit) { return value * std::pow(1000.0, unit); }

int maxItemLevel(const GameManager& grid) {
  const ItemNodeGroupData* table = grid._ItemNodeGroupData;
  if (!table && GameTables::IsLoaded()) table = &GameTables::Get().ItemNodeGroupData;
  if (!table) return 0;
  int level = 1;
  while (level < 10000 && table->GetDataItemWithLevel(level + 1)) ++level;
  return level;
}

// A mission row's claim stays pressable while the row is not complete; the row shows which.
bool pressable(engine::Button* b) {
  if (!b->isInteractable()) return false;
  if (b->gameObject().name() != "btnClaim") return true;
  for (engine::Transform* t = b->transform().parent(); t; t = t->parent())
    if (auto* row = t->gameObject().getComponent<MissionItems>()) return row->IsCompletedMission;
  return true;
}

}  // namespace

engine::Vec2 AutoPlayer::ScreenOf(engine::Vec3 world) const {
  return engine().subsystem<engine::Camera>().worldToScreen({world.x, world.y});
}

AutoplayPolicy::Grid AutoPlayer::Snapshot(const GameManager& grid) const {
  using Cell = AutoplayPolicy::Cell;
  AutoplayPolicy::Grid g(grid._Column(), grid._Row());
  g.maxLevel = maxItemLevel(grid);
  for (int x = 0; x < g.columns; ++x)
    for (int y = 0; y < g.rows; ++y) {
      NodeComponent* n = grid.GetNodeInGrid(x, y);
      if (grid.IsOutOfMaxBase(x, y))
        g.set(x, y, Cell::Closed);
      else if (!n)
        g.set(x, y, Cell::Empty);
      else if (auto* box = dynamic_cast<BoxBehaviour*>(n))
        g.set(x, y, box->IsReady ? Cell::Box : Cell::Busy);
      else
        g.set(x, y, n->IsBusy() ? Cell::Busy : Cell::Turret, n->GetLevel());
    }
  return g;
}

bool AutoPlayer::CanQuickBuy() const {
  const UIGameManager* ui = UIGameManager::InstanceIn(engine());
  if (!ui || !ui->btnQuickBuy || !ui->btnQuickBuy->interactable) return false;
  return amount(PlayerData::Coins, PlayerData::CoinUnit) >= amount(ui->price, ui->price_unit);
}

AutoplayPolicy::Screen AutoPlayer::LookAtScreen(bool dialogOpen) const {
  AutoplayPolicy::Screen s;
  s.dialogOpen = dialogOpen;
  const double now = engine().clock().unscaledTime();
  for (engine::Button* b : engine().findObjectsOfType<engine::Button>()) {
    const std::string& name = b->gameObject().name();
    const auto rested = openerPressedAt_.find(name);
    if (!dialogOpen && rested != openerPressedAt_.end() && now - rested->second < kOpenerRestSeconds) continue;
    if (pressable(b)) s.pressable.push_back(name);
  }
  for (const auto& [name, presses] : pressesInDialog_)
    if (presses >= kPressesPerDialog) s.spent.push_back(name);
  if (const WheelLuckyManager* wheel = WheelLuckyManager::InstanceIn(engine())) {
    // Below their level the buttons only show a lock message.
    s.spinsStored = wheel->NumberSpin() > 0 && PlayerData::Level >= GameConfig::UnlockLuckyWheelLevel;
    s.wheelTurning = wheel->IsBusy && !wheel->IsReadyToGetReward;
  }
  if (const SpeedUpManager* speedUp = SpeedUpManager::InstanceIn(engine())) s.speedUpRunning = speedUp->IsEnableSpeedUp();
  if (const MoreCashManager* moreCash = MoreCashManager::InstanceIn(engine()))
    s.moreCashRunning = moreCash->IsEnableMoreCash();
  if (const MissionManager* missions = MissionManager::InstanceIn(engine()))
    s.missionDone = missions->IsHaveMissionCompleted() && PlayerData::Level >= GameConfig::UnlockMissionLevel;
  // A missed catch gives the grid the next turn.
  if (const BonusManager* bonus = BonusManager::InstanceIn(engine()); bonus && !tappedBonus_)
    s.bonusFlying = !bonus->IsEnable && bonus->IsReady && bonus->is_enabled_bonus_currency &&
                    bonus->transform_bonus_coins && bonus->transform_bonus_coins->gameObject().activeInHierarchy();
  return s;
}

AutoPlayer::Turn AutoPlayer::PressOnScreen(bool dialogOpen) {
  const AutoplayPolicy::ScreenAction a = AutoplayPolicy::ChooseOnScreen(LookAtScreen(dialogOpen));
  if (a.press != AutoplayPolicy::Press::CatchBonus) tappedBonus_ = false;
  switch (a.press) {
    case AutoplayPolicy::Press::None:
    case AutoplayPolicy::Press::Fill:  // only on the start screen
      return Turn::Free;
    case AutoplayPolicy::Press::CatchBonus: {
      // A tap where the bonus flies, through the touch input like any other.
      const engine::Vec3 at = BonusManager::InstanceIn(engine())->transform_bonus_coins->position();
      from_ = to_ = at;
      tappedBonus_ = true;
      return Turn::Tap;
    }
    case AutoplayPolicy::Press::Button:
      if (dialogOpen)
        ++pressesInDialog_[a.button];
      else
        openerPressedAt_[a.button] = engine().clock().unscaledTime();
      for (engine::Button* b : engine().findObjectsOfType<engine::Button>())
        if (b->gameObject().name() == a.button && pressable(b) && b->click()) break;
      return Turn::Pressed;
  }
  return Turn::Free;
}

AutoplayPolicy::Action AutoPlayer::ChooseOnGrid(const GameManager& grid, bool inTutorial) {
  // The tutorial lets through only the cells it points at, so cells already tried there count as busy
  // until every move has been tried once.
  if (!inTutorial) triedInTutorial_.clear();
  for (int round = 0; round < 2; ++round) {
    AutoplayPolicy::Grid g = Snapshot(grid);
    for (const auto& [x, y] : triedInTutorial_)
      if (g.kind(x, y) == AutoplayPolicy::Cell::Box || g.kind(x, y) == AutoplayPolicy::Cell::Turret)
        g.set(x, y, AutoplayPolicy::Cell::Busy);
    const AutoplayPolicy::Action a = AutoplayPolicy::Choose(g, CanQuickBuy());
    if (a.move == AutoplayPolicy::Move::None && !triedInTutorial_.empty()) {
      triedInTutorial_.clear();
      continue;
    }
    if (inTutorial && (a.move == AutoplayPolicy::Move::Tap || a.move == AutoplayPolicy::Move::Drag))
      triedInTutorial_.emplace_back(a.fromX, a.fromY);
    return a;
  }
  return {};
}

bool AutoPlayer::PlanMove() {
  // A logout shows the start screen over the grid; AutoStarter logs in again.
  if (const KivoHome* home = KivoHome::InstanceIn(engine()); home && home->gameObject().activeInHierarchy()) return false;
  GameManager* grid = GameManager::InstanceIn(engine());
  const ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  if ((app && app->_IDialog) || (grid && grid->_IsReady && !grid->_IsTouchReady)) {
    PressOnScreen(true);
    wait_ = kPauseSeconds;
    return false;
  }
  pressesInDialog_.clear();  // the dialog closed: its presses count no more
  if (!grid || !grid->_IsReady || !grid->_IsTouchReady) return false;
  wait_ = kPauseSeconds;
  // The first-minute tutorial asks for grid moves only: follow it before anything else.
  const TutorialManager* tutorial = TutorialManager::InstanceIn(engine());
  if (!(tutorial && tutorial->IsTutorialActive()))
    if (const Turn t = PressOnScreen(false); t != Turn::Free) return t == Turn::Tap;
  const AutoplayPolicy::Action a = ChooseOnGrid(*grid, tutorial && tutorial->IsTutorialActive());
  switch (a.move) {
    case AutoplayPolicy::Move::None:
      return false;
    case AutoplayPolicy::Move::QuickBuy:
      UIGameManager::InstanceIn(engine())->btnQuickBuy->click();
      wait_ = kPauseSeconds;
      return false;
    case AutoplayPolicy::Move::Tap:
    case AutoplayPolicy::Move::Drag:
      break;
  }
  const engine::Vec3 lift{0, grid->_HeightOffset * 0.5f, 0};  // the pictures stand half a cell up
  from_ = grid->GetPositionWithIndex(a.fromX, a.fromY) + lift;
  to_ = grid->GetPositionWithIndex(a.toX, a.toY) + lift;
  return true;
}

void AutoPlayer::Update() {
  auto& touch = engine().subsystem<engine::TouchInput>();
  if (step_ < 0) {
    wait_ -= engine().clock().deltaTime();
    if (wait_ > 0 || !PlanMove()) return;
    touch.press(ScreenOf(from_));
    step_ = 0;
    return;
  }
  ++step_;
  if (step_ < kDragFrames) {
    const float t = static_cast<float>(step_) / kDragFrames;
    touch.move(ScreenOf(from_ + (to_ - from_) * t));
    return;
  }
  touch.release(ScreenOf(to_));
  step_ = -1;
  wait_ = kPauseSeconds;
}
