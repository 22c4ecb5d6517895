/*
 * Shows the coin multiplier's badge while MoreCashManager reports it running; Update recounts the
 * seconds left and rewrites the text only when that number changes.
 */
#include "features/UIMultiRewardCoinsHub.h"

#include <fmt/format.h>

#include "data/save/Contains.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "features/MoreCashManager.h"
#include "game/combat/GameActionManager.h"
#include "game/number/Helper.h"

void UIMultiRewardCoinsHub::Start() {
  MoreCashManager* m = MoreCashManager::InstanceIn(engine());
  if (!m) {
    Show(false);
    return;
  }
  token_ = m->RegisterMultiRewardCoins([this](bool on) { Show(on); });
  Show(m->IsMultiRewardCoinsRunning());
}

void UIMultiRewardCoinsHub::Show(bool on) {
  running_ = on;
  // Forgets the last drawn second, so the Update call below writes the text even if the count has
  // not changed.
  shownSeconds_ = -1;
  if (_TransformHub) _TransformHub->setActive(on);
  Update();
}

void UIMultiRewardCoinsHub::Update() {
  if (!running_ || !_TextHub) return;
  const int left = GameActionManager::MultiRewardCoinsRemaining(engine().wallClock().nowUnixMillis() / 1000);
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  // The stored value is what comes on top of one: 4 gives 1 + 4, drawn as ×5.
  const double factor = 1.0 + static_cast<double>(Contains::MultiRewardFromLuckyWheel);
  _TextHub->text = fmt::format("\u00D7{:g} {}", factor, Helper::ConvertToTime(left));
}

void UIMultiRewardCoinsHub::OnDestroy() {
  if (MoreCashManager* m = MoreCashManager::InstanceIn(engine())) m->UnRegisterMultiRewardCoins(token_);
}
