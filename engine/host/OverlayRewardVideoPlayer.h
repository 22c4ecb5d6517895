#pragma once
// The stand-in video as a player sees it on the desktop: while the scripted
// video runs, a full-screen overlay above every panel shows the seconds left
// and a clickable advert area; a click makes the answer say "isClicked": true.
// The outcome is otherwise the scripted player's. The overlay is built from
// the layout "RewardVideoOverlay" and removed when the video ends.
#include <memory>

#include "engine/core/Object.h"
#include "engine/host/IRewardVideoPlayer.h"

namespace engine {

class Engine;
class GameObject;
class ScriptedRewardVideoPlayer;
class Text;

class OverlayRewardVideoPlayer final : public IRewardVideoPlayer {
 public:
  static constexpr int kSortingOrder = 1000;  // above the panel manager's canvas

  OverlayRewardVideoPlayer(Engine& engine, std::shared_ptr<ScriptedRewardVideoPlayer> inner);
  ~OverlayRewardVideoPlayer() override;

  void play(const JsonObject& request, double nowSeconds, Done done) override;
  void update(double nowSeconds) override;
  bool playing() const override;
  double progress() const override;

  bool clicked() const { return clicked_; }
  GameObject* overlay() const { return overlay_.get(); }

 private:
  void removeOverlay();

  Engine& engine_;
  std::shared_ptr<ScriptedRewardVideoPlayer> inner_;
  WeakRef<GameObject> overlay_;
  WeakRef<Text> countdown_;
  double startedAt_ = 0;
  bool clicked_ = false;
};

}  // namespace engine
