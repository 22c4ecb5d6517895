#pragma once
// The unlock panel for a new highest item level: its reward once on close,
// twice after a video. A dialog: it closes another and blocks the grid.
#include "engine/core/SingletonBehaviour.h"
#include "game/core/IDialog.h"

class UIUnlockManager;

class UnlockManager : public engine::SingletonBehaviour<UnlockManager>, public IDialog {
 public:
  UIUnlockManager* _UiUnlockManager = nullptr;
  int _Level = 1;

  void UnlockItemLevel(int item_level);
  void EnableHud() override;
  void DisableHud() override;
  void DoubleReward();
  void OnGetReward(int time);
};
