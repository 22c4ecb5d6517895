/*
 * Draws and turns the prize wheel and shows the prize, while WheelLuckyManager handles the button
 * taps. Bind comes first, since the button handlers forward to the manager it stores. A turn runs
 * over many frames: StartRotation sets the target and two flags, Update advances the angle, and
 * LateUpdate draws it and finally reports through OnRotationCompleted. The spin buttons stay
 * locked for that whole time. ShowReward and HideReward work apart from the turning, on their own
 * panel.
 */
#include "features/UIWheelLucky.h"

#include <cmath>
#include <fmt/format.h>

#include "data/enums/AudioEnums.h"
#include "data/language/ApplicationLanguage.h"
#include "data/tables/WheelLuckyData.h"
#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "features/WheelLuckyManager.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"
#include "game/sound/GameSound.h"

namespace {

engine::GameObject* object(engine::GameObject& root, const std::string& name) {
  return engine::ViewFind::Object(root, name);
}

}  // namespace

void UIWheelLucky::Bind(WheelLuckyManager& manager) {
  manager_ = &manager;
  engine::GameObject& root = gameObject();
  _TransformWheelLuckyHud = &root;
  if (auto* wheel = object(root, "LuckyWheel")) _TransformLuckyWheel = &wheel->transform();
  _TextNextTime = engine::ViewFind::Child<engine::Text>(root, "textNextTime");
  _TextNumberSpin = engine::ViewFind::Child<engine::Text>(root, "textNumberSpin");
  spin_button = engine::ViewFind::Child<engine::Button>(root, "btnSpinFree");
  gem_button = engine::ViewFind::Child<engine::Button>(root, "btnSpinGem");
  close_button = engine::ViewFind::Child<engine::Button>(root, "btnWheelClose");
  _TransformReward = object(root, "RewardDisplay");
  _SpriteReward = engine::ViewFind::Child<engine::Image>(root, "rewardIcon");
  _PanelImageReward = engine::ViewFind::Child<engine::Image>(root, "btnReward");
  _FxTransformReward = engine::ViewFind::Child<engine::Image>(root, "rewardGlow");
  _TransformTapCloseReward = object(root, "labelTapClose");
  _LabelWheelLucky = engine::ViewFind::Child<engine::Text>(root, "labelTitle");
  _LabelFree = engine::ViewFind::Child<engine::Text>(root, "labelFree");
  _LabelTapClose = engine::ViewFind::Child<engine::Text>(root, "labelTapClose");
  _FxSpin = object(root, "fxSpin");
  if (spin_button) {
    // Old listeners go first, so binding twice does not make one tap spin twice.
    spin_button->removeAllListeners();
    spin_button->addListener([this] { manager_->DoSpinLuckyWheel(); });
  }
  if (gem_button) {
    gem_button->removeAllListeners();
    gem_button->addListener([this] { manager_->DoSpinLuckyGem(); });
  }
  if (close_button) {
    close_button->removeAllListeners();
    close_button->addListener([this] {
      GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
      manager_->DisableWheelLuckyManager();
    });
  }
  if (auto* reward = engine::ViewFind::Child<engine::Button>(root, "btnReward")) {
    reward->removeAllListeners();
    reward->addListener([this] { manager_->TapToGetReward(); });
  }
  if (_TransformReward) _TransformReward->setActive(false);
  if (_FxSpin) _FxSpin->setActive(false);
  // Takes over the angle the wheel already has, so the first turn does not begin with a jump.
  if (_TransformLuckyWheel) _AngleRotation = _TransformLuckyWheel->localRotationZ();
  RefreshCaptions();
}

// Collects the sector widgets by number until the first missing sectorIcon, so the names must run
// from 0 without a gap. The result counts the pictures on the screen, not the rows of the table.
int UIWheelLucky::FillSectors(const WheelLuckyData& table) {
  engine::GameObject& root = gameObject();
  _ImageIcons.clear();
  _TextRenderer.clear();
  for (int i = 0;; ++i) {
    auto* icon = engine::ViewFind::Child<engine::Image>(root, fmt::format("sectorIcon{}", i));
    if (!icon) break;
    _ImageIcons.push_back(icon);
    // Added even when null, so one index means the same sector in both vectors; the loop below
    // tests for it.
    _TextRenderer.push_back(engine::ViewFind::Child<engine::Text>(root, fmt::format("sectorText{}", i)));
  }
  const int pictures = static_cast<int>(_ImageIcons.size());
  if (table.GetSize() > pictures)
    engine::logError("wheel: the table has {} rows and the screen {} sector pictures; the rest are not shown",
                     table.GetSize(), pictures);
  NumberText numbers = NumberText::ForGame();
  // Stops at the shorter side: with 8 pictures and 6 rows, sectors 6 and 7 keep what they showed
  // before.
  for (int i = 0; i < pictures && i < table.GetSize(); ++i) {
    _ImageIcons[static_cast<size_t>(i)]->sprite = table.GetIcon(i);
    if (auto* t = _TextRenderer[static_cast<size_t>(i)]) t->text = std::string(numbers.AppendFromUnit(table.GetQuantity(i), 0));
  }
  return pictures;
}

void UIWheelLucky::RefreshCaptions() {
  if (_LabelWheelLucky) _LabelWheelLucky->text = ApplicationLanguage::Text_label_spin_and_win;
  if (_LabelTapClose) _LabelTapClose->text = ApplicationLanguage::Text_label_tap_to_close;
  // Passes the remembered state back in, so new captions do not change which of the two labels is
  // shown.
  SetLabelFree(watched_);
}

void UIWheelLucky::Show() {
  if (_TransformLuckyWheel) _AngleRotation = _TransformLuckyWheel->localRotationZ();
  RefreshCaptions();
  gameObject().setActive(true);
}

void UIWheelLucky::Hide() { gameObject().setActive(false); }

void UIWheelLucky::SetTime(bool shown, int seconds) {
  if (!_TextNextTime) return;
  _TextNextTime->gameObject().setActive(shown);
  if (shown) _TextNextTime->text = std::string(Helper::ConvertToTime(seconds));
}

void UIWheelLucky::SetNumberSpin(int spins, int max) {
  if (_TextNumberSpin) _TextNumberSpin->text = fmt::format("{}/{}", spins, max);
  has_spins_ = spins > 0;
  RefreshSpinButtons();
}

void UIWheelLucky::RefreshSpinButtons() {
  // IsReadyRenderer holds until the last angle is drawn, so a spin count arriving during a turn
  // cannot unlock the buttons early.
  const bool ready = has_spins_ && !IsReadyRenderer;
  if (spin_button) spin_button->interactable = ready;
  if (gem_button) gem_button->interactable = ready;
}

void UIWheelLucky::SetLabelFree(bool watched) {
  watched_ = watched;
  if (_LabelFree)
    _LabelFree->text = watched ? ApplicationLanguage::Text_label_let_spin : ApplicationLanguage::Text_label_watch_to_spin;
}

void UIWheelLucky::PunchSpinButton() {
  if (!spin_button) return;
  auto& tweens = engine().subsystem<engine::TweenManager>();
  // Ends a punch still running before the next begins, so two do not work on the same scale.
  tweens.kill(spin_button->transform(), true);
  tweens.punchScale(spin_button->transform(), {0.1f, 0.1f, 0.1f}, 0.2, 4);
}

// --- turning -------------------------------------------------------------------

void UIWheelLucky::StartRotation(float target, float speed) {
  // Brings the start angle into the range from 0 to below 360: 1090 becomes 10, and -30 becomes
  // 330. The target is left as given, so going from 10 to 1810 makes five full turns.
  _AngleRotation = std::fmod(_AngleRotation, 360.0f);
  if (_AngleRotation < 0) _AngleRotation += 360.0f;
  _TargetAngleRotation = target;
  // Must be above zero when the target lies ahead, or Update would never reach it.
  _TargetSpeedRotation = speed;
  IsReadyRotation = true;
  // Outlasts IsReadyRotation until LateUpdate has drawn the final angle.
  IsReadyRenderer = true;
  RefreshSpinButtons();
  if (_FxSpin) _FxSpin->setActive(true);
}

void UIWheelLucky::Update() {
  if (!IsReadyRotation) return;
  if (_TargetAngleRotation <= _AngleRotation) {
    _AngleRotation = _TargetAngleRotation;
    IsReadyRotation = false;
  } else {
    // Added once per call without regard to elapsed time, so the speed is in degrees per frame. A
    // step may pass the target: 995 plus 10 gives 1005 for a target of 1000, and the next Update
    // sets exactly 1000.
    _AngleRotation += _TargetSpeedRotation;
  }
}

void UIWheelLucky::LateUpdate() {
  if (!IsReadyRenderer) return;
  if (_TransformLuckyWheel) _TransformLuckyWheel->setLocalRotationZ(std::fmod(_AngleRotation, 360.0f));
  // While the angle still moves, drawing is all there is to do; the rest runs once, after the
  // final angle is on the wheel.
  if (IsReadyRotation) return;
  // The turn is fully wound up before the manager is told, so a new turn started from
  // OnRotationCompleted would not have its flags overwritten here.
  IsReadyRenderer = false;
  RefreshSpinButtons();
  if (_FxSpin) _FxSpin->setActive(false);
  if (manager_) manager_->OnRotationCompleted();
}

// --- the reward display -------------------------------------------------------------

void UIWheelLucky::ShowReward(const std::string& icon) {
  if (!_TransformReward) return;
  auto& tweens = engine().subsystem<engine::TweenManager>();
  _TransformReward->setActive(true);
  if (_SpriteReward) _SpriteReward->sprite = icon;
  engine::Transform* picture = _SpriteReward ? &_SpriteReward->transform() : nullptr;
  engine::Transform* glow = _FxTransformReward ? &_FxTransformReward->transform() : nullptr;
  engine::Transform* hint = _TransformTapCloseReward ? &_TransformTapCloseReward->transform() : nullptr;
  for (engine::Transform* t : {picture, glow, hint})
    if (t) {
      // Earlier tweens are stopped before the scale is set to zero, or they could go on changing
      // it during the new display.
      tweens.kill(*t, true);
      t->setLocalScale({0, 0, 0});
    }
  if (_PanelImageReward) {
    tweens.kill(*_PanelImageReward, true);
    // The panel's own alpha is the fade's goal; at 0 there would be nothing to fade to, so 0.75
    // takes its place.
    const float alpha = _PanelImageReward->color.a > 0 ? _PanelImageReward->color.a : 0.75f;
    backdropAlpha_ = alpha;
    _PanelImageReward->color.a = 0;
    tweens.fade(*_PanelImageReward, alpha, kFadeSeconds);
  }
  // The picture and glow grow only after the backdrop's fade time, and the closing hint follows
  // kHintDelay later.
  tweens.delayedCall(kFadeSeconds, [this, picture, glow, hint] {
    GameSound::Play(engine(), AudioEnums::SoundId::LuckyRewardAppear);
    auto& tw = engine().subsystem<engine::TweenManager>();
    if (picture) tw.scale(*picture, 1.0f, kGrowSeconds).setEase(engine::Ease::OutBack).setLink(*this);
    if (glow) tw.scale(*glow, kGlowScale, kGrowSeconds).setEase(engine::Ease::OutBack).setLink(*this);
    if (hint) tw.scale(*hint, 1.0f, kGrowSeconds).setDelay(kHintDelay).setLink(*this);
  }).setLink(*this);
}

void UIWheelLucky::HideReward() {
  if (_TransformReward) _TransformReward->setActive(false);
  // Restores the full alpha in case the fade was cut short; otherwise a panel left at 0.3 would
  // make 0.3 the goal of the next ShowReward.
  if (_PanelImageReward && backdropAlpha_ > 0) _PanelImageReward->color.a = backdropAlpha_;
}
