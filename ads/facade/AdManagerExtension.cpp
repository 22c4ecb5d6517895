/*
 * Passes a behaviour's ad request on to the AdsManager of that behaviour's engine, and answers
 * itself when there is none: not available, or the failure action at once.
 */
#include "ads/facade/AdManagerExtension.h"

#include <utility>

#include "ads/facade/AdsManager.h"
#include "engine/log/Logger.h"
#include "engine/scene/Behaviour.h"

namespace {

AdsManager* facadeOf(const engine::Behaviour& mono) {
  return AdsManager::InstanceIn(mono.engine());
}

}  // namespace

bool AdManagerExtension::IsRewardVideoAvailable(const engine::Behaviour& mono) {
  const AdsManager* ads = facadeOf(mono);
  return ads && ads->IsRewardVideoAvailable;
}

void AdManagerExtension::ExecuteRewardAds(const engine::Behaviour& mono, std::function<void()> OnCompleted,
                                          std::function<void()> OnFailed) {
  engine::logDebug("kivo_ad ExecuteRewardAds@@@{}", mono.gameObject().name());
  AdsManager* ads = facadeOf(mono);
  if (!ads) {
    if (OnFailed) OnFailed();
    return;
  }
  // Registering has to come first, because ShowRewardVideo completes immediately and runs whatever
  // is registered at that moment.
  ads->RegisterEvent(std::move(OnCompleted), std::move(OnFailed));
  ads->ShowRewardVideo();
}
