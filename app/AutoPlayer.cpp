/*
 * Plays the game scene by copying its state into plain snapshots, letting AutoplayPolicy choose,
 * and carrying the choice out as a touch gesture or a button press. Update either advances the
 * gesture in progress by one frame or, after a pause, asks PlanMove for the next turn. PlanMove
 * serves an open dialog first, then the buttons on the screen, then the grid; during the tutorial
 * it skips the middle one. wanted_ links the turns: the grid choice sets it, and the dialog turns
 * that follow read it to know what to buy.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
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
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPrice.h"
#include "game/shop/UIEquipmentView.h"
#include "game/shop/UIItemView.h"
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

// A unit is a power of 1000, so 2.5 with unit 2 is 2,500,000. Prices and coins have to pass
// through here before they can be compared.
double amount(double value, int unit) { return value * std::pow(1000.0, unit); }

double coins() { return amount(PlayerData::Coins, PlayerData::CoinUnit); }

// Lets the shop's own formula grow the base by count purchases, then flattens its value and unit
// into one number. Using ShopPrice keeps the bot's prices equal to what that formula yields.
double grown(double base, int unit, double discount, double coefficient, int count) {
  double value = 0;
  int valueUnit = 0;
  ShopPrice::Grown(base, unit, discount, coefficient, count, value, valueUnit);
  return amount(value, valueUnit);
}

// Finds the highest level that has a row, from the grid's table or, failing that, the loaded game
// tables; 0 means there is no table. With rows 1 to 40, asking for 41 gives back row 1, whose
// Level is not 41, so the result is 40. The bound of 10000 ends the search on any table.
int maxItemLevel(const GameManager& grid) {
  const ItemNodeGroupData* table = grid._ItemNodeGroupData;
  if (!table && GameTables::IsLoaded()) table = &GameTables::Get().ItemNodeGroupData;
  if (!table) return 0;
  // An unknown level gives the first row back, so a level exists only where its own row answers.
  int level = 1;
  for (const ItemNodeData* d; level < 10000 && (d = table->GetDataItemWithLevel(level + 1)) && d->Level == level + 1;)
    ++level;
  return level;
}

// A mission row's claim stays pressable while the row is not complete; the row shows which.
bool pressable(engine::Button* b) {
  if (!b->isInteractable()) return false;
  const std::string& name = b->gameObject().name();
  if (name == "btnClaim") {
    // The state sits on the row, not on the button, so the search climbs through the parents. A
    // claim button outside such a row counts as pressable.
    for (engine::Transform* t = b->transform().parent(); t; t = t->parent())
      if (auto* row = t->gameObject().getComponent<MissionItems>()) return row->IsCompletedMission;
  }
  // Of the equipment rows only the earning ability's adds profit the bot can price.
  if (name == "btnAbilityUpgrade") {
    for (engine::Transform* t = b->transform().parent(); t; t = t->parent())
      if (auto* row = t->gameObject().getComponent<UIEquipmentView>())
        return row->equipment_id == EquipmentEnums::AbilityId::IncreaseEarnCoins;
  }
  return true;
}

}  // namespace

engine::Vec2 AutoPlayer::ScreenOf(engine::Vec3 world) const {
  return engine().subsystem<engine::Camera>().worldToScreen({world.x, world.y});
}

// Translates the grid into the policy's cells, and the order of the tests matters. A cell outside
// the opened base is Closed whatever it holds; then come empty cells, then boxes, and what is left
// is a turret with its level. A box that is not ready and a turret that is busy both become Busy.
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

// Asks for both a button that accepts presses and enough coins, with price and coins brought to
// the same scale.
bool AutoPlayer::CanQuickBuy() const {
  const UIGameManager* ui = UIGameManager::InstanceIn(engine());
  if (!ui || !ui->btnQuickBuy || !ui->btnQuickBuy->interactable) return false;
  return coins() >= amount(ui->price, ui->price_unit);
}

// Prices the items up to the highest unlocked level and the earning ability. Before the tables are
// loaded the market comes back empty.
AutoplayPolicy::Market AutoPlayer::LookAtMarket() const {
  AutoplayPolicy::Market m;
  if (!GameTables::IsLoaded()) return m;
  const GameTables& tables = GameTables::Get();
  const UIGameManager* ui = UIGameManager::InstanceIn(engine());
  // Without the game UI this is 0, which matches no level, because the loop below starts at 1.
  const int quickBuyLevel = ui ? ui->level_buying : 0;
  const int best = PlayerData::LastLevelUnlocked;
  // With best at 10, levels 1 to 8 get a box price through the item shop, and 9 or 10 get one just
  // while the quick-buy sells that level. For the others boxPrice keeps its default, while the
  // upgrade fields are filled in all the same.
  for (int level = 1; level <= best; ++level) {
    const ItemNodeData* d = tables.ItemNodeGroupData.GetDataItemWithLevel(level);
    if (!d) continue;
    // Profit and upgrade price grow with the upgrades bought, the box price with the boxes bought.
    // The two counts must not be mixed up.
    const int upgrades = PlayerData::GetNumberUpgradeItemProfitCoefficient(level);
    AutoplayPolicy::ItemOffer item;
    item.level = level;
    item.profit = grown(d->ProfitPerSec, d->ProfitPerSecUnit, 0, d->ProfitPerUpgradeCoefficient, upgrades);
    // The quick-buy sells its level for coins; the item shop every level but the two highest.
    if (level == quickBuyLevel || level <= best - 2)
      item.boxPrice = grown(d->Prices, d->PricesUnit, ShopPrice::DiscountBuy(), d->PricesCoefficient,
                            PlayerData::GetNumberBuyItemProfitCoefficient(level));
    item.upgradePrice =
        grown(d->PricesUpgrade, d->PricesUnitUpgrade, ShopPrice::DiscountUpgrade(), d->PriceUpgradeCoefficient, upgrades);
    item.upgradeGain = d->ProfitPerUpgradeCoefficient;
    m.items.push_back(item);
  }
  using A = EquipmentEnums::AbilityId;
  // The ability is offered when its currency is Cash, the player has reached its level and its
  // maximum is not yet reached. A MaxLevel of 0 or less means no maximum here.
  if (const EquipmentData* e = tables.EquipmentData.GetData(A::IncreaseEarnCoins);
      e && e->CurrencyId == CurrencyEnums::CurrencyId::Cash && PlayerData::Level >= e->UpgradeFromLevel) {
    const int level = ShopPrice::AbilityLevel(A::IncreaseEarnCoins);
    if (e->MaxLevel <= 0 || level < e->MaxLevel) {
      m.earnPrice = grown(e->Price, e->PriceUnit, 0, e->PriceCoefficient, level);
      m.earnStep = e->UpgradeValue;
      // The total reached so far: a step of 5 at ability level 3 makes 15.
      m.earnPercent = static_cast<double>(e->UpgradeValue) * level;
    }
  }
  return m;
}

// Gathers what the policy needs to pick a button. A manager that the scene does not have leaves
// its fields at their defaults.
AutoplayPolicy::Screen AutoPlayer::LookAtScreen(bool dialogOpen) const {
  AutoplayPolicy::Screen s;
  s.dialogOpen = dialogOpen;
  const double now = engine().clock().unscaledTime();
  for (engine::Button* b : engine().findObjectsOfType<engine::Button>()) {
    const std::string& name = b->gameObject().name();
    // Resting applies outside dialogs. A button pressed at 100 s is left out of the list until 160
    // s.
    const auto rested = openerPressedAt_.find(name);
    if (!dialogOpen && rested != openerPressedAt_.end() && now - rested->second < kOpenerRestSeconds) continue;
    if (pressable(b)) s.pressable.push_back(name);
  }
  if (const ShopManager* shop = ShopManager::InstanceIn(engine()); shop && dialogOpen) {
    if (shop->IsEnabledItemShop && shop->_ItemView) s.itemShopLevel = shop->_ItemView->level;
    s.equipmentOpen = shop->IsEnableEquipmentShop;
  }
  s.wanted = wanted_;
  for (const auto& [name, presses] : pressesInDialog_)
    if (presses >= kPressesPerDialog) s.spent.push_back(name);
  if (const WheelLuckyManager* wheel = WheelLuckyManager::InstanceIn(engine())) {
    // Below their level the buttons only show a lock message.
    s.spinsStored = wheel->NumberSpin() > 0 && PlayerData::Level >= GameConfig::UnlockLuckyWheelLevel;
    // A wheel that is busy but has its reward ready no longer counts as turning, so the two states
    // stay apart for the policy.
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

// The result tells PlanMove who has the turn: Free leaves it to the grid, Pressed has used it up
// on a button, and Tap has put a point into from_ and to_ for Update to touch.
AutoPlayer::Turn AutoPlayer::PressOnScreen(bool dialogOpen) {
  const AutoplayPolicy::ScreenAction a = AutoplayPolicy::ChooseOnScreen(LookAtScreen(dialogOpen));
  // After a try at the bonus, LookAtScreen hides it for the next look. Another choice clears the
  // flag here, so the bonus can be tried again afterwards.
  if (a.press != AutoplayPolicy::Press::CatchBonus) tappedBonus_ = false;
  switch (a.press) {
    case AutoplayPolicy::Press::None:
    case AutoplayPolicy::Press::Fill:  // only on the start screen
      return Turn::Free;
    case AutoplayPolicy::Press::CatchBonus: {
      // A tap where the bonus flies, through the touch input like any other.
      const engine::Vec3 at = BonusManager::InstanceIn(engine())->transform_bonus_coins->position();
      // Equal start and end points turn the drag that Update plays into a tap on the spot.
      from_ = to_ = at;
      tappedBonus_ = true;
      return Turn::Tap;
    }
    case AutoplayPolicy::Press::Button:
      if (dialogOpen) {
        ++pressesInDialog_[a.button];
        // The sum over the button names includes the press just counted. The goal is therefore
        // dropped at the 41st press in a dialog, or sooner when a buying button is pressed.
        int presses = 0;
        for (const auto& [name, n] : pressesInDialog_) presses += n;
        if (a.button == "btnBuy" || a.button == "btnUpgrade" || a.button == "btnAbilityUpgrade" ||
            presses > kShopPresses)
          wanted_.reset();
      } else
        openerPressedAt_[a.button] = engine().clock().unscaledTime();
      PressNamed(a.button);
      return Turn::Pressed;
  }
  return Turn::Free;
}

// Several buttons can share a name, as the rows of a list do. The search goes on until one of them
// is pressable and accepts the click.
void AutoPlayer::PressNamed(const std::string& name) {
  for (engine::Button* b : engine().findObjectsOfType<engine::Button>())
    if (b->gameObject().name() == name && pressable(b) && b->click()) return;
}

AutoplayPolicy::Action AutoPlayer::ChooseOnGrid(const GameManager& grid, bool inTutorial) {
  // The tutorial lets through only the cells it points at, so cells already tried there count as busy
  // until every move has been tried once.
  if (!inTutorial) triedInTutorial_.clear();
  // The second round is for the tutorial: when nothing is left with the tried cells blocked, the
  // list is emptied and the grid is judged afresh.
  for (int round = 0; round < 2; ++round) {
    AutoplayPolicy::Grid g = Snapshot(grid);
    for (const auto& [x, y] : triedInTutorial_)
      if (g.kind(x, y) == AutoplayPolicy::Cell::Box || g.kind(x, y) == AutoplayPolicy::Cell::Turret)
        g.set(x, y, AutoplayPolicy::Cell::Busy);
    // In the tutorial the quick-buy depends on CanQuickBuy alone and the shop stays out. Outside
    // it, both values are replaced by what the best offer allows.
    bool canQuickBuy = CanQuickBuy(), canShop = false;
    if (!inTutorial) {
      // Coins go to the purchase that pays back soonest; the bot saves up for it when it cannot pay yet.
      const std::vector<AutoplayPolicy::Offer> offers = AutoplayPolicy::Offers(g, LookAtMarket());
      const bool free = std::find(g.kinds.begin(), g.kinds.end(), AutoplayPolicy::Cell::Empty) != g.kinds.end();
      // While a cell is free, the box a turret was deleted for stays the goal. Once the grid is
      // full again that goal is forgotten and the offers are compared anew.
      if (!free) deletedFor_.reset();
      const AutoplayPolicy::Offer* best = deletedFor_ ? &*deletedFor_ : AutoplayPolicy::Best(offers);
      wanted_.reset();
      // A copy, because the list of offers ends with this block while wanted_ has to last into the
      // shop's dialog turns.
      if (best) wanted_ = *best;
      const bool affordable = best && coins() >= best->price;
      const bool box = best && best->buy == AutoplayPolicy::Buy::Box;
      // Set even while the coins do not suffice, so the policy knows which box is being saved for;
      // 0 means that the goal is not a box.
      g.buyLevel = box ? best->level : 0;
      // An affordable goal opens one way, the box purchase or the shop. A goal that is still too
      // dear opens neither, and that is how the bot saves up.
      canQuickBuy = affordable && box;
      canShop = affordable && !box;
    }
    const AutoplayPolicy::Action a = AutoplayPolicy::Choose(g, canQuickBuy, canShop);
    if (a.move == AutoplayPolicy::Move::None && !triedInTutorial_.empty()) {
      triedInTutorial_.clear();
      continue;
    }
    // A drag is remembered by the cell it starts from; its target stays available to other moves.
    if (inTutorial && (a.move == AutoplayPolicy::Move::Tap || a.move == AutoplayPolicy::Move::Drag))
      triedInTutorial_.emplace_back(a.fromX, a.fromY);
    return a;
  }
  return {};
}

// Returns true when from_ and to_ hold a gesture for Update to play. Button presses are already
// done by the time it returns, so they give false.
bool AutoPlayer::PlanMove() {
  // A logout shows the start screen over the grid; AutoStarter logs in again.
  if (const KivoHome* home = KivoHome::InstanceIn(engine()); home && home->gameObject().activeInHierarchy()) return false;
  GameManager* grid = GameManager::InstanceIn(engine());
  const ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  // A grid that is ready but takes no touches is treated like an open dialog, even when the
  // application manager holds none.
  if ((app && app->_IDialog) || (grid && grid->_IsReady && !grid->_IsTouchReady)) {
    PressOnScreen(true);
    wait_ = kPauseSeconds;
    return false;
  }
  pressesInDialog_.clear();  // the dialog closed: its presses count no more
  wanted_.reset();
  // The pause is not renewed on this way out, so the bot looks again on the next frame until the
  // grid accepts touches.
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
    case AutoplayPolicy::Move::QuickBuy: {
      // The purchase is under way, so the next choice starts from the offers again.
      deletedFor_.reset();
      UIGameManager* ui = UIGameManager::InstanceIn(engine());
      // A box of another level comes from the item shop, which also moves the quick-buy to that level.
      if (!wanted_ || wanted_->level == ui->level_buying) {
        ui->btnQuickBuy->click();
        wanted_.reset();
      } else {
        PressNamed("btnShop");
      }
      return false;
    }
    case AutoplayPolicy::Move::Shop:
      // The earning ability is bought in the equipment shop; other goals lead to the item shop.
      PressNamed(wanted_ && wanted_->buy == AutoplayPolicy::Buy::Earning ? "btnEquipment" : "btnShop");
      return false;
    case AutoplayPolicy::Move::Delete:
      deletedFor_ = wanted_;
      break;
    case AutoplayPolicy::Move::Tap:
    case AutoplayPolicy::Move::Drag:
      break;
  }
  const engine::Vec3 lift{0, grid->_HeightOffset * 0.5f, 0};  // the pictures stand half a cell up
  from_ = grid->GetPositionWithIndex(a.fromX, a.fromY) + lift;
  // The grid deletes a turret whose picture is let go over the delete area.
  to_ = a.move == AutoplayPolicy::Move::Delete ? grid->position_delete_house + lift
                                               : grid->GetPositionWithIndex(a.toX, a.toY) + lift;
  return true;
}

void AutoPlayer::Update() {
  auto& touch = engine().subsystem<engine::TouchInput>();
  // A negative step means that no gesture is running, and just then does the pause count down.
  // PlanMove is therefore not called in the middle of a drag.
  if (step_ < 0) {
    wait_ -= engine().clock().deltaTime();
    if (wait_ > 0 || !PlanMove()) return;
    touch.press(ScreenOf(from_));
    step_ = 0;
    return;
  }
  // The press was frame 0. With kDragFrames at 8, frames 1 to 7 move by t = 1/7 up to 7/7, and
  // frame 8 releases at the target. Press, moves and release fall on separate frames.
  ++step_;
  if (step_ < kDragFrames) {
    // The last move reaches the target: the delete area looks at where the picture stands.
    const float t = static_cast<float>(step_) / (kDragFrames - 1);
    touch.move(ScreenOf(from_ + (to_ - from_) * t));
    return;
  }
  touch.release(ScreenOf(to_));
  step_ = -1;
  wait_ = kPauseSeconds;
}
