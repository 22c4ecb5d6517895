/*
 * Wraps the scripted player, which keeps the time and the outcome, and adds the countdown, the
 * click and the clean-up. play() builds the overlay and passes the inner player a callback that
 * edits the outcome on its way to the caller. The video ends only through update(), which also
 * redraws the countdown.
 */
#include "engine/host/OverlayRewardVideoPlayer.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/host/ScriptedRewardVideoPlayer.h"
#include "engine/log/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace engine {

OverlayRewardVideoPlayer::OverlayRewardVideoPlayer(Engine& engine, std::shared_ptr<ScriptedRewardVideoPlayer> inner)
    : engine_(engine), inner_(std::move(inner)) {}

OverlayRewardVideoPlayer::~OverlayRewardVideoPlayer() = default;

void OverlayRewardVideoPlayer::play(const JsonObject& request, double nowSeconds, Done done) {
  removeOverlay();
  clicked_ = false;
  startedAt_ = nowSeconds;
  try {
    GameObject& root = engine_.subsystem<LayoutLoader>().build("RewardVideoOverlay");
    engine_.dontDestroyOnLoad(root);
    root.addComponent<Canvas>().sortingOrder = kSortingOrder;
    overlay_ = &root;
    if (GameObject* area = root.findChild("adArea"))
      if (auto* b = area->getComponent<Button>()) b->addListener([this] { clicked_ = true; });
    if (GameObject* t = root.findChild("countdown")) countdown_ = t->getComponent<Text>();
  } catch (const LayoutError& e) {
    // The video still plays and answers; only the picture is missing.
    logWarn("reward video overlay unavailable: {}", e.what());
  }
  inner_->play(request, nowSeconds, [this, done = std::move(done)](const JsonObject& outcome) {
    JsonObject answer = outcome;
    // clicked_ is read when the video ends, so a click at any moment before that counts.
    if (clicked_) answer["isClicked"] = true;
    // Must come before done(): a callback that starts another video would otherwise have its new
    // overlay removed here.
    removeOverlay();
    if (done) done(answer);
  });
  // Fills in the countdown at once. A video of zero seconds already ends here, before play()
  // returns.
  update(nowSeconds);
}

void OverlayRewardVideoPlayer::update(double nowSeconds) {
  // Done before the inner update, which may end the video and remove the overlay. Rounding up
  // shows 2.1 seconds as 3, and 0 only when the time is over.
  if (Text* t = countdown_.get()) {
    const double left = std::max(0.0, inner_->seconds() - (nowSeconds - startedAt_));
    t->text = std::to_string(static_cast<int>(std::ceil(left))) + " 秒";
  }
  inner_->update(nowSeconds);
}

bool OverlayRewardVideoPlayer::playing() const { return inner_->playing(); }

double OverlayRewardVideoPlayer::progress() const { return inner_->progress(); }

void OverlayRewardVideoPlayer::removeOverlay() {
  if (GameObject* go = overlay_.get()) engine_.destroy(go);
  overlay_.reset();
  countdown_.reset();
}

}  // namespace engine
