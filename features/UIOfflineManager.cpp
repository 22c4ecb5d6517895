/*
 * Offers the player's offline earnings as they are, or multiplied for a video or for diamonds.
 * Bind finds the widgets and wires the buttons, Open fills them from an OfflineManager and puts
 * the dialog on screen, and Close takes it down again. The take button and DisableHud do not close
 * anything themselves; they ask the OfflineManager to finish. That object is kept as a plain
 * pointer from Open on, so it must stay alive as long as the buttons can be pressed.
 */
#include "features/UIOfflineManager.h"

#include <string>

#include "ads/facade/AdManagerExtension.h"
#include "data/constants/GameConfig.h"
#include "data/language/ApplicationLanguage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "features/ButtonCaption.h"
#include "features/OfflineManager.h"
#include "game/core/ApplicationManager.h"
#include "game/core/TextFormat.h"
#include "game/grid/GameManager.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"
#include "game/sound/GameSound.h"

using engine::ViewFind;

namespace {

// The multiplication comes before FixUnit, because the product may need a larger unit than the
// amount began with: 400 times 7 is already 2800 of the old unit.
std::string Cash(double value, int unit, int times, bool dollar) {
  double v = value * times;
  int u = unit;
  Helper::FixUnit(v, u);
  NumberText numbers = NumberText::ForGame();
  numbers.AppendFromUnit(v, u);
  return (dollar ? "$" : "") + std::string(numbers.Builder().View());
}

}  // namespace

void UIOfflineManager::Bind() {
  engine::GameObject& root = gameObject();
  _TransformBonusHud = ViewFind::Object(root, "UIOfflineManagerHud");
  _TextRevenue = ViewFind::Child<engine::Text>(root, "textRevenue");
  _TextRevenueWatchAds = ViewFind::Object(root, "btnWatchAds");
  _TextRevenueBuyDiamond = ViewFind::Object(root, "btnUseDiamonds");
  _WatchAds = ViewFind::Child<engine::Button>(root, "btnWatchAds");
  _GroupWatchAds = ViewFind::Child<engine::Image>(root, "btnWatchAds");
  _IconReward = ViewFind::Child<engine::Image>(root, "iconReward");
  _LabelOfflineEarning = ViewFind::Child<engine::Text>(root, "labelOfflineEarning");
  _LabelEarned = ViewFind::Child<engine::Text>(root, "labelEarned");
  _DescriptionGetRevenueFromAds = ViewFind::Child<engine::Text>(root, "descriptionRevenueFromAds");
  _DescriptionGetRevenueFromDiamonds = ViewFind::Child<engine::Text>(root, "descriptionRevenueFromDiamonds");
  _LabelDiamondLost = ViewFind::Child<engine::Text>(root, "labelDiamondLost");
  _DescriptionTimeGoAway = ViewFind::Child<engine::Text>(root, "descriptionTimeGoAway");
  ButtonCaption::Set(_LabelDiamondLost, std::to_string(GameConfig::DiamondUseForRevenueOffline));
  if (_WatchAds) _WatchAds->addListener([this] { WatchAdsForX2(); });
  if (auto* b = ViewFind::Child<engine::Button>(root, "btnUseDiamonds")) b->addListener([this] { InteractUseDiamonds(); });
  if (auto* b = ViewFind::Child<engine::Button>(root, "btnTake"))
    b->addListener([this] {
      if (offline_) offline_->DisableOfflineManager();
    });
  if (_TransformBonusHud) _TransformBonusHud->setActive(false);
}

bool UIOfflineManager::IsShown() const { return open_; }

// The flag, the dimming and the button's own lock change together; WatchAdsForX2 tests the flag as
// well.
void UIOfflineManager::SetWatchAds(bool active) {
  _IsWatchAds = active;
  if (_GroupWatchAds) _GroupWatchAds->color.a = active ? 1.0f : 0.5f;
  if (_WatchAds) _WatchAds->interactable = active;
}

void UIOfflineManager::Open(OfflineManager& offline) {
  offline_ = &offline;
  open_ = true;
  const double revenue = offline._RevenueOffline;
  const int unit = offline._RevenueUnit;
  ButtonCaption::Set(_TextRevenue, Cash(revenue, unit, 1, true));
  // An earlier opening may have left the video button locked after a video or a purchase, so each
  // opening unlocks it.
  SetWatchAds(true);
  if (auto* app = ApplicationManager::InstanceIn(engine())) app->SetDialog(this);
  if (_TransformBonusHud) _TransformBonusHud->setActive(true);
  if (auto* grid = GameManager::InstanceIn(engine())) grid->DisableTouch();
  GameSound::Play(engine(), AudioEnums::SoundId::WelcomeBackDialog);
  ButtonCaption::Set(_DescriptionTimeGoAway,
                     TextFormat::Format(ApplicationLanguage::Text_description_get_revenue_for_times,
                                        std::string(Helper::ConvertToTime(offline.EffectiveSeconds()))));
  // Both offers show the final sum, not the factor: with a revenue of 100 and a factor of 7 the
  // button stands for 700.
  ButtonCaption::Set(_TextRevenueWatchAds, Cash(revenue, unit, GameConfig::RevenueCanGetFromAds, true));
  ButtonCaption::Set(_TextRevenueBuyDiamond, Cash(revenue, unit, GameConfig::RevenueCanGetFromDiamond, true));
  ButtonCaption::Set(_LabelOfflineEarning, ApplicationLanguage::Text_label_offline_earning);
  ButtonCaption::Set(_LabelEarned, ApplicationLanguage::Text_description_you_earned);
  ButtonCaption::Set(_DescriptionGetRevenueFromAds,
                     TextFormat::Format(ApplicationLanguage::Text_description_revenue_from_ads, GameConfig::RevenueCanGetFromAds));
  ButtonCaption::Set(_DescriptionGetRevenueFromDiamonds,
                     TextFormat::Format(ApplicationLanguage::Text_description_revenue_from_diamonds,
                                        GameConfig::RevenueCanGetFromDiamond));
}

void UIOfflineManager::Close() {
  // A second call stops here and does not reach UnSetDialog again.
  if (!open_) return;
  open_ = false;
  if (auto* app = ApplicationManager::InstanceIn(engine())) app->UnSetDialog(this);
  if (_TransformBonusHud) _TransformBonusHud->setActive(false);
}

void UIOfflineManager::DisableHud() {
  // offline_ still points to the last manager after Close, so open_ is what keeps a late call from
  // asking it to finish a second time.
  if (offline_ && open_) offline_->DisableOfflineManager();
}

void UIOfflineManager::WatchAdsForX2() {
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  if (!_IsWatchAds || !offline_) return;
  // Shared by both ways of getting no video: none is available at the start, or the request ends
  // in its failure callback.
  auto noVideo = [this] {
    if (auto* app = ApplicationManager::InstanceIn(engine()))
      app->ShowMessage(ApplicationLanguage::Text_description_no_more_ads);
  };
  if (!AdManagerExtension::IsRewardVideoAvailable(*this)) {
    noVideo();
    return;
  }
  AdManagerExtension::ExecuteRewardAds(
      *this,
      [this] {
        if (!offline_) return;
        // Locked before the manager is told, so another tap is turned away by the _IsWatchAds test
        // and cannot multiply the same earnings again.
        SetWatchAds(false);
        // The text is made before CompletedWatchAds runs, so it does not depend on what that call
        // does to the manager's figures.
        ButtonCaption::Set(_TextRevenue, Cash(offline_->_RevenueOffline, offline_->_RevenueUnit,
                                              GameConfig::RevenueCanGetFromAds, false));
        offline_->CompletedWatchAds();
      },
      noVideo);
}

void UIOfflineManager::InteractUseDiamonds() {
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  if (!offline_) return;
  // The video choice is locked while the purchase is tried and stays locked when it succeeds; only
  // a refusal unlocks it again.
  SetWatchAds(false);
  if (!offline_->BuyWithDiamonds()) {
    SetWatchAds(true);
    if (auto* app = ApplicationManager::InstanceIn(engine()))
      app->ShowMessage(ApplicationLanguage::Text_description_not_enough_diamonds);
  }
}
