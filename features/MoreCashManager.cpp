/*
 * Runs the earnings boost won by watching a video, its dialog, and the timer of a separate coin
 * multiplier. Start resumes the saved boost time and starts the routine that counts it down; Apply
 * and TellTime override hooks of BoostCountdown and pass a change of state or time on to
 * listeners, game events and the dialog. RefreshMultiRewardCoins works apart from that countdown:
 * it reads the remaining wall-clock time, then clears the multiplier or arms a timer that calls it
 * again. The factors live in Contains, outside this object, so OnSingletonDestroy zeroes them.
 */
#include "features/MoreCashManager.h"

#include "data/constants/GameConfig.h"
#include "data/enums/ActionEnums.h"
#include "data/events/ActionManagerExtension.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "engine/routine/RoutineWait.h"
#include "game/combat/GameActionManager.h"
#include "ads/facade/AdManagerExtension.h"
#include "data/language/ApplicationLanguage.h"
#include "engine/locale/ILocale.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "features/ButtonCaption.h"
#include "game/core/ApplicationManager.h"
#include "game/core/TextFormat.h"
#include "game/grid/GameManager.h"
#include "game/number/Helper.h"
#include "game/sound/GameSound.h"

MoreCashManager::MoreCashManager()
    : BoostCountdown({&PlayerData::TotalTimeMoreCash, &PlayerData::_LastTimeForMoreCash, &PlayerData::SaveTotalTimeMoreCash,
             &PlayerData::SaveTimeForMoreCash, kCountedKey},
            GameConfig::TimeMoreCash) {}

int64_t MoreCashManager::Now() { return engine().wallClock().nowUnixMillis() / 1000; }

// The casts keep the fraction: 450 s of 900 gives 0.5, where integer division would give 0.
float MoreCashManager::FillAmount() const {
  return static_cast<float>(_CurrentTime) / static_cast<float>(GameConfig::TimeMoreCash);
}

std::string MoreCashManager::TimeText() const { return std::string(Helper::ConvertToTime(_CurrentTime)); }

void MoreCashManager::TellTime() {
  HandleStateTimeText.Invoke(TimeText());
  RefreshHud();
}

void MoreCashManager::Bind(engine::GameObject& dialog) {
  using engine::ViewFind;
  transform_hub = ViewFind::Object(dialog, "UIMoreCashHud");
  text_time_duration = ViewFind::Child<engine::Text>(dialog, "moreCashText");
  time_process_bar = ViewFind::Child<engine::Image>(dialog, "moreCashFill");
  text_watch_ads = ViewFind::Object(dialog, "btnWatchAds");
  label_get_profit = ViewFind::Child<engine::Text>(dialog, "labelGetProfit");
  text_length = ViewFind::Child<engine::Text>(dialog, "moreCashHint");
  button_watch_ads = ViewFind::Child<engine::Button>(dialog, "btnWatchAds");
  if (button_watch_ads) button_watch_ads->addListener([this] { InteractWatchAds(); });
  if (auto* close = ViewFind::Child<engine::Button>(dialog, "btnCloseMoreCash"))
    close->addListener([this] { InteractClose(); });
  if (transform_hub) transform_hub->setActive(false);
}

void MoreCashManager::RefreshHud() {
  if (time_process_bar) time_process_bar->setFillAmount(FillAmount());
  ButtonCaption::Set(text_time_duration, TimeText());
  if (button_watch_ads) button_watch_ads->interactable = IsWatchAdsInteractive();
}

void MoreCashManager::EnableHud() {
  // A second open would register the dialog and disable touch again, so it ends here, before the
  // click sound.
  if (IsEnable) return;
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  if (auto* app = ApplicationManager::InstanceIn(engine())) app->SetDialog(this);
  IsEnable = true;
  if (transform_hub) transform_hub->setActive(true);
  if (auto* grid = GameManager::InstanceIn(engine())) grid->DisableTouch();
  RefreshCaptions();
  RefreshHud();
}

void MoreCashManager::RefreshCaptions() {
  ButtonCaption::Set(text_watch_ads, ApplicationLanguage::Text_label_gimme_that);
  ButtonCaption::Set(label_get_profit,
                     TextFormat::Format(ApplicationLanguage::Text_label_get_x_profit, GameConfig::RevenueCanGetFromMoreCash));
  ButtonCaption::Set(text_length, std::string(Helper::ConvertToTime(GameConfig::TimeMoreCash)));
}

void MoreCashManager::DisableHud() {
  if (!IsEnable) return;
  IsEnable = false;
  if (auto* grid = GameManager::InstanceIn(engine())) grid->EnableTouch();
  if (transform_hub) transform_hub->setActive(false);
  if (auto* app = ApplicationManager::InstanceIn(engine())) app->UnSetDialog(this);
}

void MoreCashManager::InteractClose() {
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  DisableHud();
}

void MoreCashManager::InteractWatchAds() {
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  // The limit is enforced here too, not just through the button's state: at 449 s left a video may
  // start, at 450 s it may not.
  if (!IsWatchAdsInteractive()) return;
  auto noVideo = [this] {
    if (auto* app = ApplicationManager::InstanceIn(engine()))
      app->ShowMessage(ApplicationLanguage::Text_description_no_more_ads);
  };
  // With no video ready, one is requested for a later try and the player gets the message;
  // ExecuteRewardAds is handed the same callback as its last argument.
  if (!AdManagerExtension::IsRewardVideoAvailable(*this)) {
    AdManagerExtension::RefreshRewardVideo(*this);
    noVideo();
    return;
  }
  AdManagerExtension::ExecuteRewardAds(
      *this,
      [this] {
        AddMoreCashTime(GameConfig::TimeMoreCash);
        RefreshHud();
      },
      noVideo);
}

void MoreCashManager::RefreshMoreCashValue() {
  // Reads the stored total, not Apply's argument, so TotalTimeMoreCash has to be up to date before
  // this runs: 1 s gives 2, 0 s gives 0.
  Contains::MultiRewardFromCoins = PlayerData::TotalTimeMoreCash >= 1 ? 2.0f : 0.0f;
}

// The factor is set before the events go out, so a listener of UpdateEarningCoins that recomputes
// earnings reads the new value.
void MoreCashManager::Apply(bool running) {
  IsReadyToUse = running;
  RefreshMoreCashValue();
  HandleStateTimeHub.Invoke(running);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::MoreCash, running);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::UpdateEarningCoins);
}

void MoreCashManager::Start() {
  ResumeCountdown();
  IsUpdate = true;
  startRoutine(Countdown());
  RefreshMultiRewardCoins();
  if (auto* locale = engine().service<engine::ILocale>())
    localeListener_ = locale->addLanguageListener([this] { RefreshCaptions(); });
}

void MoreCashManager::AddMoreCashTime(int seconds) { AddTime(seconds); }

void MoreCashManager::RefreshMultiRewardCoins() {
  // The old timer is stopped first, so a new grant leaves one timer running, not two.
  stopRoutine(handle_multi_reward_coins);
  handle_multi_reward_coins = {};
  const int remaining = GameActionManager::MultiRewardCoinsRemaining(Now());
  if (remaining < 1) {
    PlayerData::TotalTimeMultiRewardCoins = 0;
    PlayerData::SaveTotalTimeMultiRewardCoins();
    multi_running_ = false;
    multi_state_.Invoke(false);
    if (auto* actions = GameActionManager::InstanceIn(engine())) actions->SetMultiRewardCoins(0);
    return;
  }
  multi_running_ = true;
  if (auto* actions = GameActionManager::InstanceIn(engine())) actions->SetMultiRewardCoins(0);  // the factor
  // Now() drops fractions of a second, so one second is added to land past the end: 30 s left
  // waits 31 s. Should time still remain then, the re-check arms a new timer.
  handle_multi_reward_coins = startRoutine(MultiRewardTimer(remaining + 1.0));
  multi_state_.Invoke(true);
}

engine::Routine MoreCashManager::MultiRewardTimer(double seconds) {
  co_await engine::waitForSecondsRealtime(seconds);
  // Emptied first because RefreshMultiRewardCoins stops the routine behind this handle, which here
  // would be the one now running.
  handle_multi_reward_coins = {};
  RefreshMultiRewardCoins();
}

void MoreCashManager::OnApplicationPause(bool paused) {
  PauseCountdown(paused);
  // The multiplier follows the wall clock, so a period that ran out in the background has to be
  // ended on return.
  if (!paused) RefreshMultiRewardCoins();
}

void MoreCashManager::OnSingletonDestroy() {
  SaveCountdown();
  Contains::MultiRewardFromCoins = 0;
  Contains::MultiRewardFromLuckyWheel = 0;
  if (auto* locale = engine().service<engine::ILocale>(); locale && localeListener_ >= 0)
    locale->removeLanguageListener(localeListener_);
  localeListener_ = -1;
}
