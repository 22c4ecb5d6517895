/*
 * Runs the dialog in which the player adds boost time, paid for with a video or with diamonds.
 * Bind must come first, as it finds the widgets and wires the buttons; Start then links the dialog
 * to SpeedUpManager and to language changes, and OnSingletonDestroy undoes both links. The boost
 * time itself lives in SpeedUpManager: the two purchase methods add to it, and its time callback
 * brings the new value back through Refresh. EnableHud and DisableHud are a guarded pair around
 * IsEnable.
 */
#include "features/UISpeedUpManager.h"

#include "ads/facade/AdManagerExtension.h"
#include "data/constants/GameConfig.h"
#include "data/enums/CurrencyEnums.h"
#include "data/events/ActionManagerExtension.h"
#include "data/language/ApplicationLanguage.h"
#include "engine/locale/ILocale.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "features/ButtonCaption.h"
#include "features/SpeedUpManager.h"
#include "game/core/ApplicationManager.h"
#include "game/core/TextFormat.h"
#include "game/grid/GameHooks.h"
#include "game/grid/GameManager.h"
#include "game/sound/GameSound.h"

using engine::ViewFind;

void UISpeedUpManager::Bind() {
  engine::GameObject& root = gameObject();
  _TransformSpeedUpHud = ViewFind::Object(root, "UISpeedUpManagerHud");
  _TextFree = ViewFind::Object(root, "btnFree");
  _TextDiamonds = ViewFind::Object(root, "btnDiamonds");
  _TextDescription = ViewFind::Child<engine::Text>(root, "textDescription");
  _ImageProcessTime = ViewFind::Child<engine::Image>(root, "processTimeFill");
  _TextProcessTime = ViewFind::Child<engine::Text>(root, "processTimeText");
  _DescriptionAddSeconds = ViewFind::Child<engine::Text>(root, "descriptionAddSeconds");
  _LabelSpeedUp = ViewFind::Child<engine::Text>(root, "labelSpeedUp");
  _LabelFree = ViewFind::Child<engine::Text>(root, "labelFree");
  // The free button already says so.
  if (_LabelFree) _LabelFree->gameObject().setActive(false);
  _DescriptionSpeedIn = ViewFind::Child<engine::Text>(root, "descriptionSpeedIn");
  if (auto* b = ViewFind::Child<engine::Button>(root, "btnFree")) b->addListener([this] { FreeSpeedUp(); });
  if (auto* b = ViewFind::Child<engine::Button>(root, "btnDiamonds")) b->addListener([this] { BuySpeedUpDiamonds(); });
  if (auto* b = ViewFind::Child<engine::Button>(root, "btnCloseSpeedUp"))
    b->addListener([this] {
      GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
      DisableHud();
    });
  if (_TransformSpeedUpHud) _TransformSpeedUpHud->setActive(false);
}

void UISpeedUpManager::Start() {
  if (SpeedUpManager* s = SpeedUpManager::InstanceIn(engine())) {
    // Gives the manager a way back to this dialog; OnSingletonDestroy must clear it, or the
    // pointer would outlive its target.
    s->_UiSpeedUpManager = this;
    // The text passed in is ignored: Refresh reads the bar's fill and the text from the manager
    // together, so the two agree. It also runs while the dialog is hidden.
    timeToken_ = s->RegisterSpeedUpTime([this](const std::string&) { Refresh(); });
  }
  // Captions are written into the widgets as finished strings, so a language change has to write
  // them again.
  if (auto* locale = engine().service<engine::ILocale>())
    localeListener_ = locale->addLanguageListener([this] { RefreshCaptions(); });
}

void UISpeedUpManager::OnSingletonDestroy() {
  if (SpeedUpManager* s = SpeedUpManager::InstanceIn(engine())) {
    s->UnRegisterSpeedUpTime(timeToken_);
    // Cleared only if it still points here, so another dialog that has registered itself since is
    // not cut off.
    if (s->_UiSpeedUpManager == this) s->_UiSpeedUpManager = nullptr;
  }
  if (auto* locale = engine().service<engine::ILocale>(); locale && localeListener_ >= 0)
    locale->removeLanguageListener(localeListener_);
  localeListener_ = -1;
}

void UISpeedUpManager::Refresh() {
  SpeedUpManager* s = SpeedUpManager::InstanceIn(engine());
  if (!s) return;
  if (_ImageProcessTime) _ImageProcessTime->setFillAmount(s->FillAmount());
  ButtonCaption::Set(_TextProcessTime, s->TimeText());
}

void UISpeedUpManager::EnableHud() {
  // Ignoring a repeated opening keeps the DialogOpened and DialogClosed calls in pairs.
  if (IsEnable) return;
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  if (auto* app = ApplicationManager::InstanceIn(engine())) app->SetDialog(this);
  // Set after SetDialog, so a DisableHud call arriving here during that step returns without
  // effect.
  IsEnable = true;
  if (_TransformSpeedUpHud) _TransformSpeedUpHud->setActive(true);
  if (auto* grid = GameManager::InstanceIn(engine())) grid->DisableTouch();
  RefreshCaptions();
  // Told before Refresh, so the bar and the time show the manager's state as it is after
  // DialogOpened.
  if (SpeedUpManager* s = SpeedUpManager::InstanceIn(engine())) s->DialogOpened();
  Refresh();
  // Opening the dialog is enough to complete this tutorial; no boost has to be added.
  engine().subsystem<GameHooks>().CompletedTutorial(TutorialEnums::TutorialId::HowToSpeedUp);
}

void UISpeedUpManager::RefreshCaptions() {
  ButtonCaption::Set(_TextFree, ApplicationLanguage::Text_label_free);
  ButtonCaption::Set(_TextDiamonds, std::to_string(GameConfig::_DiamondBuySpeedUp));
  ButtonCaption::Set(_TextDescription,
                     TextFormat::Format(ApplicationLanguage::Text_description_add_seconds, GameConfig::TimeSpeedUp));
  ButtonCaption::Set(_DescriptionAddSeconds,
                     TextFormat::Format(ApplicationLanguage::Text_description_add_seconds, GameConfig::TimeSpeedUp));
  ButtonCaption::Set(_LabelSpeedUp, ApplicationLanguage::Text_label_speed_up);
  // The 2 is written here, unlike the seconds above, which come from GameConfig, so it does not
  // follow a change of configuration.
  ButtonCaption::Set(_DescriptionSpeedIn, TextFormat::Format(ApplicationLanguage::Text_description_speed_in, 2));
}

void UISpeedUpManager::DisableHud() {
  if (!IsEnable) return;
  // Cleared before UnSetDialog, so a nested DisableHud call would stop at the guard.
  IsEnable = false;
  if (auto* app = ApplicationManager::InstanceIn(engine())) app->UnSetDialog(this);
  if (_TransformSpeedUpHud) _TransformSpeedUpHud->setActive(false);
  if (auto* grid = GameManager::InstanceIn(engine())) grid->EnableTouch();
  if (SpeedUpManager* s = SpeedUpManager::InstanceIn(engine())) s->DialogClosed();
}

void UISpeedUpManager::FreeSpeedUp() {
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  if (!AdManagerExtension::IsRewardVideoAvailable(*this)) {
    if (auto* app = ApplicationManager::InstanceIn(engine())) app->AlertNoAdsAvailable();
    return;
  }
  AdManagerExtension::ExecuteRewardAds(
      *this,
      [this] {
        // Time is added only in the success callback. The manager is looked up again there, since
        // the callback may run long after the tap.
        if (SpeedUpManager* s = SpeedUpManager::InstanceIn(engine())) s->AddSpeedUP(GameConfig::TimeSpeedUp);
      },
      [this] {
        if (auto* app = ApplicationManager::InstanceIn(engine())) app->AlertNoAdsAvailable();
      });
}

void UISpeedUpManager::BuySpeedUpDiamonds() {
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  auto* app = ApplicationManager::InstanceIn(engine());
  // Nothing else here takes the diamonds, so the payment rests on this call, and time is added
  // only if it returns true. Without an ApplicationManager there is neither boost nor message.
  if (app && app->IsMinusCurrency(GameConfig::_DiamondBuySpeedUp, 0, CurrencyEnums::CurrencyId::Diamonds)) {
    ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUIDiamonds);
    if (SpeedUpManager* s = SpeedUpManager::InstanceIn(engine())) s->AddSpeedUP(GameConfig::TimeSpeedUp);
    return;
  }
  if (app) app->ShowMessage(ApplicationLanguage::Text_description_not_enough_diamonds);
}
