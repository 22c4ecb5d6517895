#pragma once
// The mission screen: one row per daily quest still to do, completed rows
// on top; while none is left, the notice with the time to the next reset.
#include <vector>

#include "data/events/EventCallback.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/core/IDialog.h"

namespace engine {
class GameObject;
class Text;
}
class MissionItems;

class UIMissionManager : public engine::SingletonBehaviour<UIMissionManager>, public IDialog {
 public:
  static constexpr float kRowTop = 290;
  static constexpr float kRowStep = 185;

  engine::GameObject* _TransformHub = nullptr;
  engine::GameObject* _TransformViewDailyMission = nullptr;
  engine::Text* _OutOfDailyQuest = nullptr;
  engine::Text* _TextTimeDailyReset = nullptr;
  engine::Text* label_daily_quest = nullptr;
  std::vector<MissionItems*> _DailyMissionItems;
  int _QuantityDailyQuest = 0;
  bool IsEnableNoticeOutOfDailyQuest = false;
  bool IsEnable = false;
  // The game screen's mission glow and "new" mark, shown while a quest waits for its claim.
  engine::GameObject* badge_glow = nullptr;
  engine::GameObject* badge_new = nullptr;

  void Bind();
  void EnableHud() override;
  void DisableHud() override;
  void LayoutMissions();
  // Opens the screen from the game screen's button: from player level 3 on.
  void InteractOpen();
  void RefreshBadge();

  void Start() override;

 protected:
  void OnSingletonDestroy() override;

 private:
  void PlaceRows();
  void RefreshCaptions();
  void OnRowCompleted(MissionItems& row);
  EventCallback onLayout_, onValue_, onComplete_;
  int timeToken_ = 0;
  int localeListener_ = -1;
};
