/*
 * Guides the player to one target by dimming what surrounds it. Show computes the clear window,
 * lays four strips around it, places the text and sets the hand's point; Update then moves the
 * hand and watches for touches outside the window. The two share window_, point_ and dismissable_,
 * so Show can be called again while visible to follow a moving target. Bind finds the elements and
 * leaves the overlay hidden.
 */
#include "ui/UITutorial.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ViewFind.h"

using engine::ViewFind;

namespace {
// Far past the canvas, so a wide window's letterbox bands are covered too.
constexpr float kFar = 4000.0f;
// Canvas y is measured from the middle, so the visible height runs from -640 to 640.
constexpr float kHalfH = 640.0f;
constexpr float kBoxHeight = 110.0f;
constexpr float kNoteLift = 18.0f;
}  // namespace

void UITutorial::Bind() {
  engine::GameObject& root = gameObject();
  hud_ = ViewFind::Object(root, "tutorialHud");
  const char* names[4] = {"dimTop", "dimBottom", "dimLeft", "dimRight"};
  for (int i = 0; i < 4; ++i) dims_[i] = ViewFind::Object(root, names[i]);
  hintBox_ = ViewFind::Object(root, "tutorialHintBox");
  hand_ = ViewFind::Object(root, "tutorialHand");
  if (engine::GameObject* hint = ViewFind::Object(root, "tutorialHint")) hint_ = hint->getComponent<engine::LocalizedText>();
  dismissNote_ = ViewFind::Object(root, "tutorialDismiss");
  if (dismissNote_) dismissNote_->setActive(false);
  if (hud_) hud_->setActive(false);
}

// Turns edges into the centre and size a rectangle needs: left -12 and right 112 give centre 50
// and width 124.
void UITutorial::Place(engine::GameObject* g, float left, float bottom, float right, float top) {
  if (!g) return;
  g->transform().setPosition({(left + right) * 0.5f, (bottom + top) * 0.5f, 0});
  if (auto* rect = g->getComponent<engine::RectTransform>()) rect->size = {right - left, top - bottom};
}

void UITutorial::Show(const engine::Rect& target, engine::Vec2 point, const std::string& key, bool dismissable) {
  window_ = {target.x - kMargin, target.y - kMargin, target.w + 2 * kMargin, target.h + 2 * kMargin};
  point_ = point;
  const float l = window_.x, b = window_.y, r = window_.x + window_.w, t = window_.y + window_.h;
  // Top and bottom strips span the full width, while left and right fill only the height between
  // them. The strips therefore meet without overlapping, which would darken the overlap twice.
  Place(dims_[0], -kFar, t, kFar, kFar);
  Place(dims_[1], -kFar, -kFar, kFar, b);
  Place(dims_[2], -kFar, b, l, t);
  Place(dims_[3], r, b, kFar, t);
  // The text sits on the side of the window with more room.
  if (hintBox_) {
    // A window centred above the middle puts the text 150 below its lower edge, otherwise 150
    // above its upper edge. The clamp keeps the box within -560 to 560: a tall window from -500 to
    // 600 asks for -650 and gets -560.
    const float y = (b + t) * 0.5f > 0 ? b - 150 : t + 150;
    hintBox_->transform().setPosition({0, std::fmax(-kHalfH + 80, std::fmin(kHalfH - 80, y)), 0});
  }
  // The layout is redone only when the kind of overlay changes or it was hidden. With the note,
  // the box grows from 110 to 146.
  if (dismissable != dismissable_ || (hud_ && !hud_->activeSelf())) {
    dismissable_ = dismissable;
    if (dismissNote_) dismissNote_->setActive(dismissable);
    // The text moves up to leave the note a line of its own.
    if (hint_) hint_->gameObject().transform().setLocalPosition({0, dismissable ? kNoteLift : 0.0f, 0});
    if (hintBox_)
      if (auto* rect = hintBox_->getComponent<engine::RectTransform>()) rect->size.y = kBoxHeight + (dismissable ? 2 * kNoteLift : 0);
  }
  if (hint_ && hint_->key != key) {
    hint_->key = key;
    hint_->refresh();
  }
  // The bob restarts only on a fresh appearance, so repeated calls do not make the hand jerk.
  if (hud_ && !hud_->activeSelf()) {
    hud_->setActive(true);
    bob_ = 0;
  }
  // Puts the hand at the new point within this call instead of leaving it at the old one until the
  // next frame.
  Update();
}

void UITutorial::Hide() {
  if (hud_) hud_->setActive(false);
}

bool UITutorial::IsShown() const { return hud_ && hud_->activeSelf(); }

const std::string& UITutorial::HintKey() const {
  // The method returns a reference, so the empty result has to outlive the call.
  static const std::string none;
  return hint_ ? hint_->key : none;
}

void UITutorial::Update() {
  if (!IsShown()) return;
  const auto& touch = engine().subsystem<engine::TouchInput>();
  if (dismissable_ && touch.began() && !window_.contains(touch.canvasPosition()) && onDismiss) {
    onDismiss();
    // The callback may have hidden the overlay or shown another, so nothing more is done with it
    // in this call.
    return;
  }
  if (!hand_) return;
  // Unscaled time keeps the hand moving when game time is slowed or stopped, and the remainder
  // keeps bob_ below one period.
  bob_ = std::fmod(bob_ + engine().clock().unscaledDeltaTime(), kBobSeconds);
  // The absolute value taken below makes two dips per 0.8-second period: the offset is 0 at the
  // start, 14 at 0.2 s, 0 at 0.4 s and 14 again at 0.6 s.
  const float lift = 14.0f * std::sin(bob_ / kBobSeconds * 6.2831853f);
  // The fingertip (the sprite's top) touches the point from below.
  hand_->transform().setPosition({point_.x + 20, point_.y - 46 - std::fabs(lift), 0});
}
