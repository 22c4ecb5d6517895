#pragma once
// The welcome-back dialog: what the turrets earned while the game was
// closed, the x7 video and x3 diamond choices and the plain take.
#include "engine/core/SingletonBehaviour.h"
#include "game/core/IDialog.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}
class OfflineManager;

class UIOfflineManager : public engine::SingletonBehaviour<UIOfflineManager>, public IDialog {
 public:
  engine::GameObject* _TransformBonusHud = nullptr;
  engine::Text* _TextRevenue = nullptr;
  engine::GameObject* _TextRevenueWatchAds = nullptr;
  engine::GameObject* _TextRevenueBuyDiamond = nullptr;
  engine::Button* _WatchAds = nullptr;
  engine::Image* _GroupWatchAds = nullptr;
  engine::Image* _IconReward = nullptr;
  engine::Text* _LabelOfflineEarning = nullptr;
  engine::Text* _LabelEarned = nullptr;
  engine::Text* _DescriptionGetRevenueFromAds = nullptr;
  engine::Text* _DescriptionGetRevenueFromDiamonds = nullptr;
  engine::Text* _LabelDiamondLost = nullptr;
  engine::Text* _DescriptionTimeGoAway = nullptr;
  bool _IsWatchAds = false;

  void Bind();
  void Open(OfflineManager& offline);
  void Close();
  void EnableHud() override {}
  // Another dialog opening takes the amount as it is.
  void DisableHud() override;
  void WatchAdsForX2();
  void InteractUseDiamonds();
  bool IsShown() const;

 private:
  void SetWatchAds(bool active);
  OfflineManager* offline_ = nullptr;
  bool open_ = false;
};
