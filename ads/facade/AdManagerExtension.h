#pragma once
// Class-wide forms of the ad facade for any behaviour of the game scene. The
// caller only documents who asked; without an AdsManager no video is
// available and a direct request runs its failure action.
#include <functional>

namespace engine {
class Behaviour;
}

class AdManagerExtension {
 public:
  static bool IsRewardVideoAvailable(const engine::Behaviour& mono);
  static void ExecuteRewardAds(const engine::Behaviour& mono, std::function<void()> OnCompleted,
                               std::function<void()> OnFailed);
  static void RefreshRewardVideo(const engine::Behaviour&) {}
  static void ExecuteBanner(const engine::Behaviour&) {}
  static void DisableBanner(const engine::Behaviour&) {}
};
