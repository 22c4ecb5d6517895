/*
 * Keeps the two actions of the pending request and runs the matching one when the request ends;
 * ShowRewardVideo ends it as completed straight away.
 */
#include "ads/facade/AdsManager.h"

#include <utility>

#include "engine/log/Logger.h"

void AdsManager::RegisterEvent(Action OnCompleted, Action OnFailed) {
  OnCompletedRewardVideo = std::move(OnCompleted);
  OnFailedRewardVideo = std::move(OnFailed);
}

void AdsManager::ShowRewardVideo() {
  engine::logDebug("kivo_ad ShowRewardVideo@@@");
  DoCompletedRewardVideo();
}

void AdsManager::DoCompletedRewardVideo() {
  // Cleared before it runs: the action may itself ask for another video.
  Action done = std::move(OnCompletedRewardVideo);
  OnCompletedRewardVideo = nullptr;
  // The general listener hears of the video before the request's own action runs, and also when no
  // action was registered.
  if (OnAnyRewardVideoCompleted) OnAnyRewardVideoCompleted();
  if (done) done();
}

void AdsManager::DoFailedRewardVideo() {
  Action failed = std::move(OnFailedRewardVideo);
  OnFailedRewardVideo = nullptr;
  if (failed) failed();
}
