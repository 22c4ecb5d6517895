/*
 * Turns presses in the settings dialog into saved and applied choices. Bind wires each switch to a
 * setter that stores the new value, passes it to whatever acts on it (audio, frame rate, locale,
 * number formatter) and then repaints the buttons from the stored state. Start applies the saved
 * sound, music and notation, and subscribes to language changes until OnSingletonDestroy ends the
 * subscription. Bind has to run before the dialog can show anything, because the element pointers
 * are null until then.
 */
#include "ui/UISettingsManager.h"

#include "data/language/ApplicationLanguage.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "data/save/SaveStore.h"
#include "data/save/Version.h"
#include "engine/audio/IAudio.h"
#include "engine/core/Engine.h"
#include "engine/locale/ILocale.h"
#include "engine/log/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "engine/view/Screen.h"
#include "game/core/ApplicationManager.h"
#include "game/message/MessageManager.h"
#include "game/message/UIMessageManager.h"
#include "game/number/NumberText.h"
#include "game/shop/ShopManager.h"
#include "ui/UIGameManager.h"
#include "features/UIWheelLucky.h"
#include "ui/DialogHud.h"

using engine::ViewFind;

namespace {

const engine::Color kOn = engine::Color::rgba8(76, 175, 80);
const engine::Color kOff = engine::Color::rgba8(111, 119, 135);
const engine::Color kChosen = engine::Color::rgba8(255, 176, 32);
const engine::Color kOther = engine::Color::rgba8(58, 90, 140);

// Paints an on/off button from the given state. A missing button, image or label is skipped, so a
// layout without one of them still works. The label changes its text key rather than its text,
// which lets it follow a later language change.
void ShowToggle(engine::Button* button, bool on) {
  if (!button) return;
  if (auto* image = button->gameObject().getComponent<engine::Image>()) image->color = on ? kOn : kOff;
  if (engine::GameObject* label = button->gameObject().findChild("Text"))
    if (auto* text = label->getComponent<engine::LocalizedText>()) {
      text->key = on ? "Text_label_on" : "Text_label_off";
      text->refresh();
    }
}

// Marks one button of a group by colour alone. The caller has to call it for the whole group, or
// the previous choice stays highlighted.
void ShowChoice(engine::Button* button, bool chosen) {
  if (!button) return;
  if (auto* image = button->gameObject().getComponent<engine::Image>()) image->color = chosen ? kChosen : kOther;
}

}  // namespace

void UISettingsManager::Bind() {
  engine::GameObject& root = gameObject();
  transform_hub = ViewFind::Object(root, "UISettingsManagerHud");
  btnSound = ViewFind::Child<engine::Button>(root, "btnSound");
  btnMusic = ViewFind::Child<engine::Button>(root, "btnMusic");
  btnNotification = ViewFind::Child<engine::Button>(root, "btnNotification");
  btnBattery = ViewFind::Child<engine::Button>(root, "btnBattery");
  btnLanguageZh = ViewFind::Child<engine::Button>(root, "btnLanguageZh");
  btnLanguageEn = ViewFind::Child<engine::Button>(root, "btnLanguageEn");
  btnNotation = {ViewFind::Child<engine::Button>(root, "btnNotationLetters"),
                 ViewFind::Child<engine::Button>(root, "btnNotationScientific"),
                 ViewFind::Child<engine::Button>(root, "btnNotationEngineering")};
  btnAccount = ViewFind::Child<engine::Button>(root, "btnAccount");
  btnStatistics = ViewFind::Child<engine::Button>(root, "btnStatistics");
  textVersion = ViewFind::Child<engine::Text>(root, "textVersion");
  // Lets a layout omit a button: a null one simply gets no listener.
  auto wire = [](engine::Button* b, engine::Button::Handler h) {
    if (b) b->addListener(std::move(h));
  };
  // The handler reads the stored value at the moment of the press, not at binding time, so each
  // press flips the current state.
  wire(btnSound, [this] { SetSound(!Contains::IsSoundOn.Get()); });
  wire(btnMusic, [this] { SetMusic(!Contains::IsMusicOn.Get()); });
  wire(btnNotification, [this] { SetNotification(!Contains::IsNotificationOn.Get()); });
  wire(btnBattery, [this] { SetBattery(!Contains::IsBatteryOn.Get()); });
  wire(btnLanguageZh, [this] { SetLanguage("zh-CN"); });
  wire(btnLanguageEn, [this] { SetLanguage("en"); });
  // The index is captured by value and cast to NumberNotation, so the order of btnNotation has to
  // match the enum: index 0 selects Letters.
  for (int n = 0; n < static_cast<int>(btnNotation.size()); ++n)
    wire(btnNotation[static_cast<size_t>(n)], [this, n] { SetNotation(static_cast<NumberNotation>(n)); });
  wire(btnAccount, [this] { InteractAccount(); });
  wire(btnStatistics, [this] {
    if (onStatistics) onStatistics();
  });
  wire(ViewFind::Child<engine::Button>(root, "btnCloseSettings"), [this] { DisableHud(); });
  if (transform_hub) transform_hub->setActive(false);
}

void UISettingsManager::Start() {
  if (auto* audio = engine().service<engine::IAudio>()) {
    audio->setSoundOn(Contains::IsSoundOn.Get());
    audio->setMusicOn(Contains::IsMusicOn.Get());
  }
  // The returned id is kept because it is the handle for removing the listener, whose callback
  // captures this object.
  if (auto* locale = engine().service<engine::ILocale>())
    localeListener_ = locale->addLanguageListener([this] { RefreshLanguage(); });
  // The notation is set before the refreshes: RefreshToggles picks the highlighted notation button
  // from NumberText::GameNotation.
  NumberText::SetGameNotation(SavedNotation());
  RefreshNumbers();
  RefreshToggles();
  RefreshLanguage();
}

void UISettingsManager::OnSingletonDestroy() {
  // Without this removal the locale could call back into a destroyed object. An id of 0 counts as
  // registered, and -1 means there is nothing to remove, which also makes a second call do
  // nothing.
  if (auto* locale = engine().service<engine::ILocale>(); locale && localeListener_ >= 0)
    locale->removeLanguageListener(localeListener_);
  localeListener_ = -1;
}

void UISettingsManager::OnApplicationPause(bool paused) {
  // Going to the background turns music off without touching the saved switch. Coming back turns
  // it on only if the player has it on: with the switch off, both calls pass false.
  if (auto* audio = engine().service<engine::IAudio>()) audio->setMusicOn(!paused && Contains::IsMusicOn.Get());
}

bool UISettingsManager::IsShown() const { return DialogHud::IsShown(transform_hub); }

void UISettingsManager::EnableHud() {
  DialogHud::Open(engine(), *this, transform_hub);
  // Repaints on each opening, so values changed while the dialog was closed show correctly.
  RefreshToggles();
  RefreshLanguage();
}

void UISettingsManager::DisableHud() { DialogHud::Close(engine(), *this, transform_hub); }

void UISettingsManager::SetSound(bool on) {
  // The value is stored before RefreshToggles runs, since that method reads the stored flag and
  // would otherwise paint the old state. The other switches keep the same order.
  Contains::IsSoundOn = on;
  if (auto* audio = engine().service<engine::IAudio>()) audio->setSoundOn(on);
  RefreshToggles();
}

void UISettingsManager::SetMusic(bool on) {
  Contains::IsMusicOn = on;
  if (auto* audio = engine().service<engine::IAudio>()) audio->setMusicOn(on);
  RefreshToggles();
}

void UISettingsManager::SetNotification(bool on) {
  Contains::IsNotificationOn = on;
  // Only switching off acts on the reminders here; switching on just stores the permission.
  if (!on)
    if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->CancelRetentionNotifications();
  RefreshToggles();
}

void UISettingsManager::SetBattery(bool on) {
  Contains::IsBatteryOn = on;
  // Battery saving works by halving the target frame rate from 60 to 30.
  engine().subsystem<engine::Screen>().setTargetFrameRate(on ? kBatteryFrameRate : kFrameRate);
  RefreshToggles();
}

bool UISettingsManager::SetLanguage(const std::string& code) {
  auto* locale = engine().service<engine::ILocale>();
  // Picking the language already in use skips the switch but still goes on to save it. A failed
  // switch returns before anything is saved, so the stored language stays as it was.
  if (!locale) return false;
  // The locale's listeners refetch the game's texts and every caption.
  if (locale->language() != code && !locale->setLanguage(code)) return false;
  PlayerData::DefaultLanguage = code;
  PlayerData::SaveDefaultLanguage();
  // A passing message was worded in the old language: it goes rather than stay untranslated.
  if (MessageManager* banner = MessageManager::InstanceIn(engine()); banner && banner->_UiMessageManager)
    banner->_UiMessageManager->Hide();
  // Needed besides the language listener, which redraws captions but does not move the highlight
  // between the language buttons.
  RefreshToggles();
  return true;
}

NumberNotation UISettingsManager::SavedNotation() {
  const int stored = SaveStore::ReadInt(kNotationKey, 0);
  // Guards the cast against a stored number outside the enum: -1 or 7 yields Letters, as does a
  // missing key through the default of 0.
  return stored >= 0 && stored <= static_cast<int>(NumberNotation::Engineering) ? static_cast<NumberNotation>(stored)
                                                                                  : NumberNotation::Letters;
}

void UISettingsManager::SetNotation(NumberNotation notation) {
  // The choice is written even when it equals the current notation; the costlier rewriting of
  // amounts happens only on a real change.
  SaveStore::WriteInt(kNotationKey, static_cast<int>(notation));
  if (NumberText::GameNotation() != notation) {
    NumberText::SetGameNotation(notation);
    RefreshNumbers();
  }
  RefreshToggles();
}

// The amounts on show now; every other one is written when it is next shown.
void UISettingsManager::RefreshNumbers() {
  if (UIGameManager* screen = UIGameManager::InstanceIn(engine())) {
    screen->UpdateTextCoins();
    screen->UpdateTextCoca();
    screen->UpdateTextProfitPerSec();
    screen->RefreshQuickBuyPrice();
  }
  if (ShopManager* shop = ShopManager::InstanceIn(engine())) shop->RefreshLanguage();
}

void UISettingsManager::InteractAccount() {
  // The settings close first, so this dialog is no longer open when the panel appears. If the
  // panel cannot open, the settings stay closed and a warning is logged.
  DisableHud();
  if (!engine().subsystem<engine::PanelManager>().open(kAccountPanel, nullptr, true))
    engine::logWarn("settings: the account panel could not be opened");
}

// Draws from stored and live state rather than from arguments, so callers must apply a change
// before calling it.
void UISettingsManager::RefreshToggles() {
  ShowToggle(btnSound, Contains::IsSoundOn.Get());
  ShowToggle(btnMusic, Contains::IsMusicOn.Get());
  ShowToggle(btnNotification, Contains::IsNotificationOn.Get());
  ShowToggle(btnBattery, Contains::IsBatteryOn.Get());
  const auto* locale = engine().service<engine::ILocale>();
  // Without a locale service the saved language decides the highlight. A language other than the
  // two offered leaves both buttons unmarked.
  const std::string language = locale ? locale->language() : PlayerData::DefaultLanguage;
  ShowChoice(btnLanguageZh, language == "zh-CN");
  ShowChoice(btnLanguageEn, language == "en");
  for (size_t n = 0; n < btnNotation.size(); ++n)
    ShowChoice(btnNotation[n], static_cast<size_t>(NumberText::GameNotation()) == n);
}

void UISettingsManager::RefreshLanguage() {
  // The wheel is refreshed before the check on textVersion, so a layout without a version text
  // still gets its wheel captions updated.
  if (UIWheelLucky* wheel = UIWheelLucky::InstanceIn(engine())) wheel->RefreshCaptions();
  if (!textVersion) return;
  const auto* locale = engine().service<engine::ILocale>();
  // Without a locale the bare pattern shows the version alone: version 1.2.0 with bundle 45 would
  // read "1.2.0 (45)".
  const std::string pattern = locale ? locale->text("Text_label_version") : std::string("{0}");
  textVersion->text = engine::ILocale::format(
      pattern, {std::string(Version::version) + " (" + Version::bundleVersion + ")"});
}
