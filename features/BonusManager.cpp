/*
 * Runs a bonus that turns up in the world after a wait, is caught by a tap and pays coins or
 * diamonds. AppearCycle hides it, waits, shows it and draws its kind; RefreshBonusDisplay then
 * writes the kind and amount to both the world object and the dialog. A catch either pays at once
 * or opens the dialog, which pays after a rewarded ad. Both ways end in OnWatchAdsCompleted, which
 * stamps the time and starts the next cycle. IsEnable marks the dialog as open, while
 * is_enabled_bonus_currency marks the bonus as catchable.
 */
#include "features/BonusManager.h"

#include <algorithm>
#include <any>
#include <string>

#include "ads/facade/AdManagerExtension.h"
#include "data/constants/GameConfig.h"
#include "data/enums/ActionEnums.h"
#include "data/enums/AudioEnums.h"
#include "data/enums/CurrencyEnums.h"
#include "data/enums/MissionEnums.h"
#include "data/enums/PoolEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/events/MissionManagerExtension.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/ElapsedSince.h"
#include "data/save/PlayerData.h"
#include "data/save/UtcTimeText.h"
#include "data/tables/BonusData.h"
#include "engine/core/Engine.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "engine/view/Camera.h"
#include "engine/ui/ViewFind.h"
#include "features/FxMoving.h"
#include "game/core/ApplicationManager.h"
#include "game/earning/CurrencyEffects.h"
#include "game/earning/EarningManager.h"
#include "game/earning/IEarningScreen.h"
#include "game/grid/GameHooks.h"
#include "game/grid/GameManager.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"
#include "game/sound/GameSound.h"

namespace {
using Bonus = BonusEnums::BonusId;
using Sound = AudioEnums::SoundId;

// The game's own currency pictures (the coin and diamond counters use them too).
constexpr const char* kCashIcon = "coin";
constexpr const char* kDiamondIcon = "diamond";
}  // namespace

// Turns a number of seconds of profit into an amount. A rate below 1 in unit 0 is raised to 1
// first, so a player without income still gets something: rate 0 for 60 seconds hands 60 in unit 0
// to FixNumber.
void BonusManager::EarningsInCoins(double profitPerSec, int unit, int seconds, double& value, int& valueUnit) {
  value = profitPerSec;
  valueUnit = unit;
  if (Helper::CompareAmounts(value, valueUnit, 1, 0) < 0) {
    value = 1;
    valueUnit = 0;
  }
  value *= seconds;
  Helper::FixNumber(value, valueUnit);
}

// Counts from the time stamped by the last payout, so restarting the cycle resumes the remaining
// wait instead of beginning a full one.
int BonusManager::WaitSeconds() const {
  // A saved time ahead of the clock counts as just collected, never as a longer wait.
  return static_cast<int>(ElapsedSince::RemainingWait(PlayerData::_LastTimeAppearBonusCurrency,
                                                      GameConfig::MaxTimeWaitingAppearCurrency, UtcTimeText::NowSeconds()));
}

void BonusManager::Start() {
  started_ = true;
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) {
    // The pointer form of any_cast yields null for a payload that is not a bool, so such an event
    // leaves IsReady as it was.
    HandleStateInteractUI = EventCallback([this](const std::any& a) {
      if (const bool* state = std::any_cast<bool>(&a)) IsReady = *state;
    });
    events->RegisterEvent(ActionEnums::ActionID::SetStateInteractUI, HandleStateInteractUI);
  }
  // The end of a movement draws a new kind, so the display has to be refreshed with it.
  if (fx_moving_bonus) fx_moving_bonus->OnMovingEnd = [this] {
    if (_CurrencyData) _BonusCurrencyId = _CurrencyData->GetRandomBonus();
    RefreshBonusDisplay();
  };
  if (transform_hub_reward) transform_hub_reward->setActive(false);
  engine().subsystem<GameHooks>().PostPositionBonusCoins = [this](engine::Vec3 p) { return PostPositionBonusCoins(p); };
  StartAppearCycle();
}

void BonusManager::OnSingletonDestroy() {
  // The hook's lambda captures this object, so it must be cleared before the object goes away.
  engine().subsystem<GameHooks>().PostPositionBonusCoins = nullptr;
  if (auto* events = ActionEventDispatcher::InstanceIn(engine()))
    events->RemoveEvent(ActionEnums::ActionID::SetStateInteractUI, HandleStateInteractUI);
}

void BonusManager::OnApplicationPause(bool paused) {
  // The wait is worked out again from the clock on resume. started_ keeps a resume that comes
  // before Start from launching a cycle early.
  if (!paused && started_) StartAppearCycle();
}

// --- the appearance cycle ---------------------------------------------------------

void BonusManager::StartAppearCycle() {
  // Two cycles running together would fight over the same scale and flags, so the old one is
  // stopped first.
  if (handle_appear_bonus_currency) stopRoutine(handle_appear_bonus_currency);
  handle_appear_bonus_currency = startRoutine(AppearCycle(WaitSeconds()));
}

engine::Routine BonusManager::AppearCycle(double wait) {
  // Cleared before the first suspension, so the bonus cannot be caught while it shrinks or during
  // the wait.
  is_enabled_bonus_currency = false;
  auto& tweens = engine().subsystem<engine::TweenManager>();
  if (transform_bonus_coins && transform_bonus_coins->gameObject().activeSelf()) {
    tweens.kill(*transform_bonus_coins);
    tweens.scale(*transform_bonus_coins, 0.0f, kShrinkSeconds).setEase(engine::Ease::InBack);
  }
  // This pause lets the shrink finish before the object is deactivated. It also runs when nothing
  // was on show, so the full delay is kShrinkSeconds plus wait.
  co_await engine::waitForSeconds(kShrinkSeconds);
  if (transform_bonus_coins) transform_bonus_coins->gameObject().setActive(false);
  co_await engine::waitForSeconds(wait);
  if (transform_bonus_coins) {
    transform_bonus_coins->gameObject().setActive(true);
    transform_bonus_coins->setLocalScale({0, 0, 0});
    tweens.kill(*transform_bonus_coins);
    tweens.scale(*transform_bonus_coins, kShownScale, kGrowSeconds);
  }
  // No suspension lies between here and the refresh, so a tap never meets an enabled bonus with
  // the previous kind. It can already be caught while it is still growing.
  is_enabled_bonus_currency = true;
  if (_CurrencyData) _BonusCurrencyId = _CurrencyData->GetRandomBonus();
  RefreshBonusDisplay();
}

// The quantity's meaning depends on the kind: a count for diamonds, seconds of profit for the two
// cash kinds. A rate of 5 in unit 0 with quantity 60 gives 300 before FixNumber.
void BonusManager::RefreshBonusDisplay() {
  const int q = _CurrencyData ? _CurrencyData->GetQuantity(_BonusCurrencyId) : 0;
  std::string currency;
  if (_BonusCurrencyId == Bonus::X5Cash || _BonusCurrencyId == Bonus::FreeCash)
    currency = kCashIcon;
  else if (_BonusCurrencyId == Bonus::FreeDiamonds)
    currency = kDiamondIcon;
  if (icon_currency) {
    // A kind without a currency picture hides the icon rather than showing an empty sprite.
    icon_currency->gameObject().setActive(!currency.empty());
    icon_currency->sprite = currency;
  }
  if (icon_currency_ui) {
    icon_currency_ui->gameObject().setActive(!currency.empty());
    icon_currency_ui->sprite = currency;
  }
  // Stays empty for other kinds, or when there is no EarningManager, which blanks both amount
  // labels.
  std::string amount;
  if (EarningManager* earning = EarningManager::InstanceIn(engine())) {
    NumberText numbers = NumberText::ForGame();
    if (_BonusCurrencyId == Bonus::FreeDiamonds) {
      profit = q;
      profit_unit = 0;
      amount = std::string(numbers.AppendFromUnit(q, 0));
    } else if (_BonusCurrencyId == Bonus::FreeCash || _BonusCurrencyId == Bonus::X5Cash) {
      EarningsInCoins(earning->_RealProfitPerSec, earning->_RealProfitUnit, q, profit, profit_unit);
      amount = std::string(numbers.AppendFromCashUnit(profit, profit_unit));
    }
  }
  if (label_value_get) label_value_get->text = amount;
  ShowAmount(amount);
  const std::string icon = _CurrencyData ? _CurrencyData->GetIcon(_BonusCurrencyId) : std::string();
  if (icon_reward) icon_reward->sprite = icon;
  if (icon_reward_ui) icon_reward_ui->sprite = icon;
}

void BonusManager::ShowAmount(const std::string& amount) {
  if (!value_bonus) return;
  value_bonus->text = amount;
  // The strip is sized from the letter count (about 0.6 of the font size each): the game cannot measure text.
  const float width = 0.6f * value_bonus->fontSize * static_cast<float>(amount.size()) + 0.2f;
  const engine::Vec3 at = value_bonus->transform().localPosition();
  if (value_backing) value_backing->size = {width, value_backing->size.y};
  // Centres the icon on the strip's left edge. Four characters at font size 0.4 give a width of
  // 0.96 + 0.2 = 1.16, so the icon sits 0.58 left of the text.
  if (icon_currency) icon_currency->transform().setLocalPosition({at.x - width / 2, at.y, at.z});
}

// --- catching -----------------------------------------------------------------------

bool BonusManager::PostPositionBonusCoins(engine::Vec3 position) {
  // Rejects the tap while this dialog is open, interaction is switched off or the bonus is not on
  // show; the next check does the same for any other dialog.
  if (IsEnable || !IsReady || !is_enabled_bonus_currency || !transform_bonus_coins) return false;
  if (auto* app = ApplicationManager::InstanceIn(engine()); app && app->IsDialogEnable) return false;
  const engine::Vec3 o = transform_bonus_coins->position();
  const float hw = width_bonus_currency / 2, hh = height_bonus_currency / 2;
  // The comparisons are strict, so a tap exactly on the border misses.
  const bool inside = position.x > o.x - hw && position.x < o.x + hw && position.y > o.y - hh && position.y < o.y + hh;
  if (!inside) return false;
  // Free cash is paid on the spot without an ad; every other kind goes through the dialog.
  if (_BonusCurrencyId == Bonus::FreeCash) {
    OnWatchAdsCompleted(Bonus::FreeCash, _CurrencyData ? _CurrencyData->GetQuantity(Bonus::FreeCash) : 0);
    if (GameManager* grid = GameManager::InstanceIn(engine())) {
      const engine::Vec3 below{o.x, o.y - kTapFxBelow, 0};
      grid->FxGridBurstAt(static_cast<int>(PoolEnums::PoolId::FxTapCoins), below);
      grid->FxGridBurstAt(static_cast<int>(PoolEnums::PoolId::FxTapFlower), below);
    }
    GameSound::Play(engine(), Sound::BalloonClick);
  } else {
    OpenDialog();
    GameSound::Play(engine(), Sound::TapOnButton);
  }
  return true;
}

// --- the dialog -------------------------------------------------------------------------

void BonusManager::BindDialog(engine::GameObject& dialog) {
  transform_hub_reward = &dialog;
  label_value_get = engine::ViewFind::Child<engine::Text>(dialog, "labelValue");
  icon_currency_ui = engine::ViewFind::Child<engine::Image>(dialog, "iconCurrency");
  icon_reward_ui = engine::ViewFind::Child<engine::Image>(dialog, "iconReward");
  description_watch_ads = engine::ViewFind::Child<engine::Text>(dialog, "descriptionWatch");
  label_bonus_reward = engine::ViewFind::Child<engine::Text>(dialog, "labelTitle");
  if (auto* watch = engine::ViewFind::Child<engine::Button>(dialog, "btnBonusWatch")) {
    watch->removeAllListeners();
    watch->addListener([this] { InteractWatchAdsForReward(); });
  }
  if (auto* close = engine::ViewFind::Child<engine::Button>(dialog, "btnBonusClose")) {
    close->removeAllListeners();
    close->addListener([this] { InteractClose(); });
  }
  dialog.setActive(false);
}

void BonusManager::SetGridTouch(bool on) {
  if (GameManager* grid = GameManager::InstanceIn(engine())) {
    if (on) grid->EnableTouch();
    else grid->DisableTouch();
  }
}

void BonusManager::OpenDialog() {
  // Announced before touch is switched off: should this make another dialog close and turn grid
  // touch back on, the call below still has the last word.
  if (auto* app = ApplicationManager::InstanceIn(engine())) app->SetDialog(this);
  if (description_watch_ads) description_watch_ads->text = ApplicationLanguage::Text_description_watch_to_get_free;
  if (transform_hub_reward)
    if (auto* watch = engine::ViewFind::Child<engine::Text>(*transform_hub_reward, "labelWatch")) watch->text = ApplicationLanguage::Text_label_free;
  if (label_bonus_reward) label_bonus_reward->text = ApplicationLanguage::Text_label_bonus_reward;
  // Texts and amounts are filled in before the dialog is activated, so it does not appear with old
  // content.
  RefreshBonusDisplay();
  SetGridTouch(false);
  IsEnable = true;
  if (transform_hub_reward) transform_hub_reward->setActive(true);
}

void BonusManager::CloseDialog() {
  // A free cash payout also comes through here with no dialog open. Grid touch and the
  // application's dialog are then left alone, as this object did not take them.
  const bool wasOpen = IsEnable;
  IsEnable = false;
  if (transform_hub_reward) transform_hub_reward->setActive(false);
  if (!wasOpen) return;
  SetGridTouch(true);
  if (auto* app = ApplicationManager::InstanceIn(engine())) app->UnSetDialog(this);
}

void BonusManager::InteractWatchAdsForReward() {
  GameSound::Play(engine(), Sound::TapOnButton);
  if (AdManagerExtension::IsRewardVideoAvailable(*this)) {
    // Kind and quantity are fixed before the ad starts, because a resume or the end of a movement
    // can draw another kind while it plays. The player gets what the dialog offered.
    const Bonus id = _BonusCurrencyId;
    const int q = _CurrencyData ? _CurrencyData->GetQuantity(id) : 0;
    AdManagerExtension::ExecuteRewardAds(*this, [this, id, q] { OnWatchAdsCompleted(id, q); }, {});
  } else {
    // With no ad ready the dialog stays open, so the player can try again.
    AdManagerExtension::RefreshRewardVideo(*this);
    if (auto* app = ApplicationManager::InstanceIn(engine())) app->ShowMessage(ApplicationLanguage::Text_description_no_more_ads);
  }
}

void BonusManager::InteractClose() {
  GameSound::Play(engine(), Sound::TapOnButton);
  CloseDialog();
}

// Another dialog took the screen: this one closes without a sound.
void BonusManager::InteractCloseSilently() {
  // Unlike CloseDialog this does not call UnSetDialog, since the dialog that took over is now the
  // registered one.
  if (!IsEnable) return;
  IsEnable = false;
  if (transform_hub_reward) transform_hub_reward->setActive(false);
  SetGridTouch(true);
}

// --- paying -------------------------------------------------------------------------------

void BonusManager::OnWatchAdsCompleted(BonusEnums::BonusId id, int quantity) {
  const engine::Vec3 at = transform_bonus_coins ? transform_bonus_coins->position() : engine::Vec3{};
  if (id == Bonus::FreeDiamonds) {
    CurrencyEffects* fx = CurrencyEffects::InstanceIn(engine());
    IEarningScreen* screen = fx ? engine().findObjectOfType<IEarningScreen>() : nullptr;
    // The diamond effect needs both its manager and a screen to fly to. Without either, the
    // diamonds are added and saved directly and the counter is told to refresh.
    if (fx && screen) {
      const engine::Vec2 centre = engine().subsystem<engine::Camera>().position;
      fx->InstanceFxDiamonds({centre.x, centre.y, 0}, screen->GetPositionHubDiamonds(), quantity);
    } else {
      PlayerData::Diamonds += quantity;
      PlayerData::SaveDiamonds();
      if (auto* events = ActionEventDispatcher::InstanceIn(engine()))
        events->PostEvent(ActionEnums::ActionID::RefreshUIDiamonds);
    }
  } else if (id == Bonus::FreeCash || id == Bonus::X5Cash) {
    double value = 0;
    int unit = 0;
    // With no EarningManager the rate is passed as 0 and raised to 1, so the payout is one coin
    // per second of quantity.
    if (EarningManager* earning = EarningManager::InstanceIn(engine()))
      EarningsInCoins(earning->_RealProfitPerSec, earning->_RealProfitUnit, quantity, value, unit);
    else
      EarningsInCoins(0, 0, quantity, value, unit);
    CurrencyEffects::FxEarnCoin(engine(), value, unit, at);
  }
  // Must be stamped before StartAppearCycle, which reads it through WaitSeconds; with the old time
  // the next bonus could appear without its wait.
  PlayerData::_LastTimeAppearBonusCurrency = UtcTimeText::Now();
  PlayerData::SaveLastTimeAppearBonusCurrency();
  StartAppearCycle();
  CloseDialog();
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::GetBonus);
}
