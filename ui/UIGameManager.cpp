/*
 * Keeps the game screen's counters, box timer and quick-buy button in step with PlayerData and the
 * game tables. Start binds the views, hooks into the grid, subscribes the counters to action
 * events and then fills each one once; OnSingletonDestroy undoes the hooks and subscriptions.
 * Update runs the box countdown and rereads the coins every frame, while diamonds, Coca and profit
 * wait for their events. The quick-buy keeps its current price in members: SetLevelBuying computes
 * it and InteractQuickBuy raises it after each purchase.
 */
#include "ui/UIGameManager.h"

#include <cmath>
#include <string>
#include <utility>

#include "data/constants/GameConfig.h"
#include "data/enums/ActionEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/locale/ILocale.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "engine/view/Camera.h"
#include "engine/view/Letterbox.h"
#include "features/ButtonCaption.h"
#include "game/earning/EarningManager.h"
#include "data/events/MissionEventDispatcher.h"
#include "game/core/ApplicationManager.h"
#include "game/grid/GameManager.h"
#include "game/grid/GameHooks.h"
#include "game/shop/ShopPrice.h"
#include "game/shop/ShopView.h"

namespace {

// A button the layout lacks is skipped.
void caption(engine::GameObject& root, const char* button, const std::string& text) {
  if (auto* b = engine::ViewFind::Child<engine::Button>(root, button)) ButtonCaption::Set(&b->gameObject(), text);
}

}  // namespace

void UIGameManager::Bind() {
  engine::GameObject& root = gameObject();
  coinText = engine::ViewFind::Child<engine::Text>(root, "coinText");
  diamondText = engine::ViewFind::Child<engine::Text>(root, "diamondText");
  cocaText = engine::ViewFind::Child<engine::Text>(root, "cocaText");
  cocaIcon = engine::ViewFind::Child<engine::Image>(root, "cocaIcon");
  btnExchange = engine::ViewFind::Child<engine::Button>(root, "btnExchange");
  profitText = engine::ViewFind::Child<engine::Text>(root, "profitText");
  levelText = engine::ViewFind::Child<engine::Text>(root, "levelText");
  expText = engine::ViewFind::Child<engine::Text>(root, "expText");
  expBarFill = engine::ViewFind::Child<engine::Image>(root, "expBarFill");
  coinIcon = engine::ViewFind::Child<engine::Image>(root, "coinIcon");
  diamondIcon = engine::ViewFind::Child<engine::Image>(root, "diamondIcon");
  boxTimerFill = engine::ViewFind::Child<engine::Image>(root, "boxTimerFill");
  boxTimerText = engine::ViewFind::Child<engine::Text>(root, "boxTimerText");
  btnQuickBuy = engine::ViewFind::Child<engine::Button>(root, "btnQuickBuy");
  quickBuyPrice = engine::ViewFind::Child<engine::Text>(root, "quickBuyPrice");
  quickBuyIcon = engine::ViewFind::Child<engine::Image>(root, "quickBuyIcon");
  if (auto* badge = engine::ViewFind::Child<engine::Image>(root, "noticeShop")) transform_notice_shop = &badge->gameObject();
  if (auto* badge = engine::ViewFind::Child<engine::Image>(root, "noticeEquipment")) transform_notice_equipments = &badge->gameObject();
  if (btnQuickBuy) {
    // Nothing here disables the button when cash or grid space is short; InteractQuickBuy answers
    // such a press with a message.
    btnQuickBuy->interactable = true;
    btnQuickBuy->addListener([this] { InteractQuickBuy(); });
  }
  btnWheel = engine::ViewFind::Child<engine::Button>(root, "btnWheel");
}

void UIGameManager::EnableLuckyWheel() {
  // A swing already running is kept. Starting another would overwrite its handle, and
  // DisableLuckyWheel could then no longer stop the first, as the loop count of -1 repeats without
  // end.
  if (!btnWheel || wheelSwing_.isActive()) return;
  wheelSwing_ = engine().subsystem<engine::TweenManager>()
                    .shakeRotation(btnWheel->transform(), 8.0f, 1.0, 6)
                    .setLoops(-1)
                    .setLink(*this);
}

void UIGameManager::DisableLuckyWheel() {
  if (wheelSwing_.isActive()) wheelSwing_.kill();
  // A killed swing stops at whatever angle it had reached, so the button is set upright by hand,
  // after the kill so that the tween cannot turn it again.
  if (btnWheel) btnWheel->transform().setLocalRotationZ(0);
}

// Start does not call this, so the panel pointers stay null until the owner of the panels does;
// both round routines therefore check each pointer before use.
void UIGameManager::BindRoundPanels(engine::GameObject& panels) {
  group_new_wave = panels.findChild("newWave");
  text_new_wave = engine::ViewFind::Child<engine::Text>(panels, "newWaveText");
  group_game_over = panels.findChild("gameOver");
  text_game_over_title = engine::ViewFind::Child<engine::Text>(panels, "gameOverTitle");
  text_game_over_description = engine::ViewFind::Child<engine::Text>(panels, "gameOverDescription");
  text_game_over_tip = engine::ViewFind::Child<engine::Text>(panels, "gameOverTip");
  for (engine::GameObject* g : {group_new_wave, group_game_over})
    if (g) g->setActive(false);
}

namespace {
// The scale is set to zero at once, so the text does not flash at full size before the tween
// starts. OutBack overshoots a little before settling at 1. The 0.2 s here is the same 0.2 s the
// round routines wait after a pop.
void PopIn(engine::TweenManager& tweens, engine::Text* text) {
  if (!text) return;
  engine::Transform& t = text->transform();
  t.setLocalScale({0, 0, 0});
  tweens.scale(t, 1.0f, 0.2).setEase(engine::Ease::OutBack);
}
}  // namespace

// The text is taken by value because a coroutine outlives the call that made it; a reference could
// dangle by the time it is read. The game-over panel is hidden first so that the two do not
// overlap.
engine::Routine UIGameManager::EnableNewWave(std::string value) {
  if (group_game_over) group_game_over->setActive(false);
  if (group_new_wave) group_new_wave->setActive(true);
  if (text_new_wave) text_new_wave->text = std::move(value);
  PopIn(engine().subsystem<engine::TweenManager>(), text_new_wave);
  // The first wait covers the pop-in, so the 2 s hold starts with the text at full size; the
  // banner is up for about 2.2 s in all.
  co_await engine::waitForSeconds(0.2);
  co_await engine::waitForSeconds(2);
  if (group_new_wave) group_new_wave->setActive(false);
}

// Timeline from the start: the title pops in by 0.2 s, the description and tip appear at 1.2 s and
// are full size at 1.4 s, and the panel closes after 3.9 s and one more frame. The panel goes
// active first and its two lower texts are switched off in the same step, so those left from an
// earlier round do not show beside the new title.
engine::Routine UIGameManager::EnableGameOver(std::string value, std::string description) {
  engine::TweenManager& tweens = engine().subsystem<engine::TweenManager>();
  if (group_new_wave) group_new_wave->setActive(false);
  if (group_game_over) group_game_over->setActive(true);
  if (text_game_over_title) text_game_over_title->text = std::move(value);
  if (text_game_over_description) {
    text_game_over_description->text = std::move(description);
    text_game_over_description->gameObject().setActive(false);
  }
  if (text_game_over_tip) {
    // The tip is drawn anew for each game over.
    text_game_over_tip->text = ApplicationLanguage::GetRandomTipsGame();
    text_game_over_tip->gameObject().setActive(false);
  }
  PopIn(tweens, text_game_over_title);
  co_await engine::waitForSeconds(0.2);
  co_await engine::waitForSeconds(1);
  for (engine::Text* t : {text_game_over_description, text_game_over_tip})
    if (t) {
      t->gameObject().setActive(true);
      PopIn(tweens, t);
    }
  co_await engine::waitForSeconds(0.2);
  co_await engine::waitForSeconds(2.5);
  co_await engine::nextFrame();
  if (group_game_over) group_game_over->setActive(false);
}

// Runs at Start and on each language change, and reads ApplicationLanguage directly, so those
// strings must already be in the new language when the listener fires. The profit line is redone
// last because its number sits inside a translated phrase.
void UIGameManager::RefreshCaptions() {
  engine::GameObject& root = gameObject();
  caption(root, "btnShop", ApplicationLanguage::Text_label_shop);
  caption(root, "btnEquipment", ApplicationLanguage::Text_label_equipment);
  caption(root, "btnMissions", ApplicationLanguage::Text_label_missions);
  caption(root, "btnWheel", ApplicationLanguage::Text_label_lucky_wheel);
  caption(root, "btnBoosts", ApplicationLanguage::Text_label_boost);
  caption(root, "btnSpeedUp", ApplicationLanguage::Text_label_speed_up);
  caption(root, "btnMoreCash", ApplicationLanguage::Text_label_more_cash);
  if (auto* buy = engine::ViewFind::Child<engine::Text>(root, "quickBuyLabel")) buy->text = ApplicationLanguage::Text_label_buy;
  UpdateTextProfitPerSec();
}

void UIGameManager::Start() {
  // A bound coinText is taken as the sign that Bind has already run, which avoids wiring the
  // quick-buy button again.
  if (!coinText) Bind();
  if (GameManager* grid = GameManager::InstanceIn(engine())) {
    // Both hooks capture this object, which is why OnSingletonDestroy has to clear them if the
    // grid is still there.
    grid->onCellMayBeFree = [this] { RefreshRandomRewardCondition(); };
    grid->hubExpPosition = [this] { return GetPositionHubExp(); };
  }
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) {
    onCoins_ = EventCallback([this](const std::any&) { UpdateTextCoins(); });
    onDiamonds_ = EventCallback([this](const std::any&) { UpdateTextDiamonds(); });
    onCoca_ = EventCallback([this](const std::any&) { UpdateTextCoca(); });
    // Despite its name, onExp_ refreshes the profit line; the experience bar moves when
    // UpdateTextExp is called.
    onExp_ = EventCallback([this](const std::any&) { UpdateTextProfitPerSec(); });
    events->RegisterEvent(ActionEnums::ActionID::RefreshUICoins, onCoins_);
    events->RegisterEvent(ActionEnums::ActionID::RefreshUIDiamonds, onDiamonds_);
    events->RegisterEvent(ActionEnums::ActionID::RefreshUICoca, onCoca_);
    events->RegisterEvent(ActionEnums::ActionID::UpdateEarningCoins, onExp_);
    // Selecting the same level again recomputes the price with the new discount; the purchase
    // count is read back from PlayerData, so it is not lost.
    onDiscount_ = EventCallback([this](const std::any&) { SetLevelBuying(level_buying); });
    events->RegisterEvent(ActionEnums::ActionID::UpdateDiscountBuy, onDiscount_);
  }
  SetLevelBuying(level_buying);
  if (auto* locale = engine().service<engine::ILocale>())
    localeListener_ = locale->addLanguageListener([this] { RefreshCaptions(); });
  // Events report later changes only, so every counter is filled once here.
  RefreshCaptions();
  UpdateTextCoins();
  UpdateTextDiamonds();
  UpdateTextCoca();
  UpdateTextLevel();
  UpdateTextExp();
  UpdateBoxTimerView();
}

void UIGameManager::OnSingletonDestroy() {
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) {
    events->RemoveEvent(ActionEnums::ActionID::RefreshUICoins, onCoins_);
    events->RemoveEvent(ActionEnums::ActionID::RefreshUIDiamonds, onDiamonds_);
    events->RemoveEvent(ActionEnums::ActionID::RefreshUICoca, onCoca_);
    events->RemoveEvent(ActionEnums::ActionID::UpdateEarningCoins, onExp_);
    events->RemoveEvent(ActionEnums::ActionID::UpdateDiscountBuy, onDiscount_);
  }
  if (auto* locale = engine().service<engine::ILocale>(); locale && localeListener_ >= 0)
    locale->removeLanguageListener(localeListener_);
  if (GameManager* grid = GameManager::InstanceIn(engine())) {
    grid->onCellMayBeFree = nullptr;
    grid->hubExpPosition = nullptr;
  }
}

// --- box timer ----------------------------------------------------------------------

void UIGameManager::Update() {
  // The countdown fires once it falls below kBoxFireBelow, so from 12 it takes about 11.9 s. With
  // a free cell the box drops and the count restarts at 12. With a full grid, or none, it rests at
  // 0 and box_waiting_ stops it.
  if (!box_waiting_) {
    box_countdown_ -= engine().clock().deltaTime();
    if (box_countdown_ < kBoxFireBelow) {
      box_countdown_ = 0;
      GameManager* grid = GameManager::InstanceIn(engine());
      if (grid && grid->IsFreeIndexGrid()) {
        grid->SetRandomTouchBoxReward();
        box_countdown_ = kBoxSeconds;
      } else {
        // The countdown stays at 0 during the wait. Once the flag is cleared, the next frame takes
        // it below the threshold again and the box drops without another 12 s.
        box_waiting_ = true;
      }
    }
  }
  UpdateBoxTimerView();
  // Polled each frame on top of the event; UpdateTextCoins writes to the label only when the text
  // differs.
  UpdateTextCoins();
}

void UIGameManager::RefreshRandomRewardCondition() {
  if (!box_waiting_) return;
  GameManager* grid = GameManager::InstanceIn(engine());
  // Clears the flag and leaves the drop to Update, so boxes are placed from one spot and not in
  // the middle of a grid change.
  if (grid && grid->IsFreeIndexGrid()) box_waiting_ = false;  // drops on the next frame
}

void UIGameManager::UpdateBoxTimerView() {
  // The bar fills as time runs out: 12 s left gives 0, 3 s left gives 0.75, and a waiting box
  // gives a full bar.
  if (boxTimerFill) boxTimerFill->setFillAmount(1.0f - box_countdown_ / kBoxSeconds);
  // Seconds are rounded up, so 11.2 shows as 12s. The value -2 stands for waiting; it differs from
  // every real count and from the initial -1, so each switch into or out of waiting rewrites the
  // label, and so does the first call.
  const int seconds = box_waiting_ ? -2 : static_cast<int>(std::ceil(box_countdown_));
  if (seconds == shownSeconds_ || !boxTimerText) return;
  shownSeconds_ = seconds;
  boxTimerText->text = box_waiting_ ? std::string("--") : std::to_string(seconds) + "s";
}

// --- counters -----------------------------------------------------------------------

void UIGameManager::UpdateTextCoins() {
  if (!coinText || !GameTables::IsLoaded()) return;
  NumberText numbers(GameTables::Get().Unit);
  const std::string_view shown = coins_.Get(numbers, PlayerData::Coins, PlayerData::CoinUnit);
  // The view is copied into the label, which then does not depend on the memory behind it.
  // Comparing first leaves an unchanged label alone.
  if (coinText->text != shown) coinText->text.assign(shown);
}

void UIGameManager::UpdateTextCoca() {
  if (!cocaText || !GameTables::IsLoaded()) return;
  NumberText numbers(GameTables::Get().Unit);
  const std::string_view shown = coca_.Get(numbers, PlayerData::Coca, PlayerData::CocaUnit);
  if (cocaText->text != shown) cocaText->text.assign(shown);
}

void UIGameManager::UpdateTextDiamonds() {
  // shownDiamonds_ starts at -1, so the first call writes the label even for a balance of 0.
  if (!diamondText || PlayerData::Diamonds == shownDiamonds_) return;
  shownDiamonds_ = PlayerData::Diamonds;
  diamondText->text = std::to_string(shownDiamonds_);
}

void UIGameManager::UpdateTextProfitPerSec() {
  const EarningManager* earnings = EarningManager::InstanceIn(engine());
  if (!profitText || !earnings) return;
  profitText->text = engine::ILocale::format(ApplicationLanguage::Text_description_earning_each_sec,
                                             {std::string(earnings->GetProfitPerSec())});
}

void UIGameManager::UpdateTextLevel() {
  if (levelText) levelText->text = std::to_string(PlayerData::Level);
  // The locks depend on the level alone, so they are redone whenever its label is.
  RefreshLockedButtons();
}

void UIGameManager::RefreshLockedButtons() {
  const std::pair<const char*, int> gated[] = {{"btnMissions", GameConfig::UnlockMissionLevel},
                                               {"btnWheel", GameConfig::UnlockLuckyWheelLevel},
                                               {"btnBoosts", GameConfig::UnlockBoosterLevel}};
  // A button opens at exactly its unlock level, since the comparison is strict. Only the drawn
  // state changes here; interactable is left as it is.
  for (const auto& [name, level] : gated)
    if (auto* b = engine::ViewFind::Child<engine::Button>(gameObject(), name)) b->drawnDisabled = PlayerData::Level < level;
}

void UIGameManager::UpdateTextExp() {
  // A need below 1 is treated as the top level: the label shows the maximum text and the bar is
  // full. The test also keeps the division below from a zero divisor. With 30 of 120 the bar moves
  // to 0.25.
  const int need = Contains::ExpNeedReach;
  if (need >= 1) {
    if (expText) expText->text = std::to_string(PlayerData::Exp) + "/" + std::to_string(need);
    if (expBarFill) {
      // The running fill is brought to its end first, so two tweens do not write the same bar when
      // experience comes in quick succession.
      expFill_.complete();
      expFill_ = engine().subsystem<engine::TweenManager>().fill(
          *expBarFill, static_cast<float>(PlayerData::Exp) / static_cast<float>(need), kExpFillSeconds);
    }
  } else {
    if (expText) expText->text = ApplicationLanguage::Text_label_max;
    if (expBarFill) expBarFill->setFillAmount(1);
  }
}

void UIGameManager::ShakeHubDiamonds() {
  if (diamondIcon) ShopView::Shake(engine(), diamondIcon->transform(), 0.3f);
}

// --- counter positions ---------------------------------------------------------------------

engine::Vec3 UIGameManager::WorldOf(const engine::Image* image) const {
  if (!image) return {};
  // The image lives in canvas coordinates and the camera converts from screen coordinates, so the
  // point goes from canvas to screen and then to world. The result lies on the plane z = 0.
  const engine::Vec3 canvas = image->transform().position();
  const engine::Vec2 screen = engine::Letterbox::canvasToScreen({canvas.x, canvas.y});
  const engine::Vec2 world = engine().subsystem<engine::Camera>().screenToWorld(screen);
  return {world.x, world.y, 0};
}

engine::Vec3 UIGameManager::GetPositionHubCoins() const { return WorldOf(coinIcon); }
engine::Vec3 UIGameManager::GetPositionHubDiamonds() const { return WorldOf(diamondIcon); }
engine::Vec3 UIGameManager::GetPositionHubExp() const { return WorldOf(expBarFill); }

// --- quick-buy ----------------------------------------------------------------------

void UIGameManager::SetLevelBuying(int level) {
  // Zero and negative levels count as 1, so the lookup, the saved count and the icon below all use
  // the same valid level.
  level_buying = level <= 0 ? 1 : level;
  if (GameTables::IsLoaded())
    if (const ItemNodeData* d = GameTables::Get().ItemNodeGroupData.GetDataItemWithLevel(level_buying)) {
      price_data = d->Prices;
      price_unit_data = d->PricesUnit;
      price_buy_coefficient = d->PricesCoefficient;
    }
  // Purchases are counted per level and saved, so the price picks up where earlier buying left it.
  // Grown works from the table's base price, the discount, the coefficient and that count, and
  // leaves its result in price and price_unit.
  number_buy_times = PlayerData::GetNumberBuyItemProfitCoefficient(level_buying);
  discount_prices = ShopPrice::DiscountBuy();
  ShopPrice::Grown(price_data, price_unit_data, discount_prices, price_buy_coefficient, number_buy_times, price,
                   price_unit);
  // The sprite name is built from the level: level 7 shows turret_7.
  if (quickBuyIcon) quickBuyIcon->sprite = "turret_" + std::to_string(level_buying);
  RefreshQuickBuyPrice();
}

void UIGameManager::RefreshQuickBuyPrice() {
  if (quickBuyPrice) quickBuyPrice->text = ShopView::Cash(price, price_unit);
}

void UIGameManager::InteractQuickBuy() {
  ShopView::Sound(engine(), AudioEnums::SoundId::TapOnCraft);
  if (btnQuickBuy) ShopView::Shake(engine(), btnQuickBuy->transform());
  ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  GameManager* grid = GameManager::InstanceIn(engine());
  if (!app) return;
  // Space is checked before payment, so no cash is taken for a box that has nowhere to go. A
  // missing grid is treated as a full one.
  if (!grid || !grid->IsFreeIndexGrid()) {
    app->ShowMessage(ApplicationLanguage::Text_description_no_more_park);
    return;
  }
  // This call both tests and takes the cash: nothing after it deducts the price. Everything below
  // it therefore runs for a paid purchase only.
  if (!app->IsMinusCurrency(price, price_unit, CurrencyEnums::CurrencyId::Cash)) {
    app->ShowMessage(ApplicationLanguage::Text_description_not_enough_cash);
    return;
  }
  ++number_buy_times;
  // The price moves on by one step in place, after the old one was paid, so the next press costs
  // the new price. The count saved next lets SetLevelBuying work out the price again later.
  ShopPrice::GrowOnce(price, price_unit, price_buy_coefficient);
  PlayerData::SaveItemProfitCoefficient(level_buying, number_buy_times);
  RefreshQuickBuyPrice();
  grid->SetBoxReward(level_buying);
  engine().subsystem<GameHooks>().CompletedTutorial(TutorialEnums::TutorialId::HowToPlayGame);
  // The mission event is posted from level 3 upwards.
  if (PlayerData::Level > 2)
    if (auto* missions = MissionEventDispatcher::InstanceIn(engine()))
      missions->PostEvent(MissionEnums::MissionId::TapOnBox);
  // Posted last, once the cash is gone and the box placed; the coin counter here and the open
  // exchange dialog both listen to it.
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) events->PostEvent(ActionEnums::ActionID::RefreshUICoins);
}
