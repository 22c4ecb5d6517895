#pragma once
// The game's ad facade: it plays no video. A request registers its two
// actions and completes at once, so the reward follows inside the press that
// asked for it. At most one request is pending; a new one replaces it and an
// action is cleared before it runs, so it never runs twice.
#include <functional>

#include "engine/core/SingletonBehaviour.h"

class AdsManager : public engine::SingletonBehaviour<AdsManager> {
 public:
  using Action = std::function<void()>;

  // The scene's setup value for new instances (assets/client.json, --no-ads).
  static inline bool DefaultRewardVideoAvailable = true;

  bool IsRewardVideoAvailable = DefaultRewardVideoAvailable;
  Action OnCompletedRewardVideo;
  Action OnFailedRewardVideo;
  // Told of every completed video, whoever asked for it.
  Action OnAnyRewardVideoCompleted;

  void RegisterEvent(Action OnCompleted, Action OnFailed);
  void ShowRewardVideo();
  void DoCompletedRewardVideo();
  void DoFailedRewardVideo();
};
