#pragma once
// The diamond shop: a free pack of diamonds for a video, then a wait of
// 120 s counted from the saved time of that video (a saved time ahead of the
// clock restarts the wait). The wait is derived from the saved time whenever
// the shop opens, the app comes back, or the countdown (once a second while
// the shop is open) reaches 0. A dialog.
#include <cstdint>
#include <string>

#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"
#include "game/core/IDialog.h"

class UIDiamondManager;
struct IAPData;

class DiamondManager : public engine::SingletonBehaviour<DiamondManager>, public IDialog {
 public:
  static constexpr int kWaitSeconds = 120;

  UIDiamondManager* _UiDiamondManager = nullptr;
  int _TimeForWaiting = 0;
  bool IsUpdate = false;
  bool _IsReadyUpdate = false;
  bool IsEnable = false;

  void EnableHud() override;
  void DisableHud() override;
  void InteractClose();
  void RefreshTime();
  void InitUpdateTime();
  // The free pack's video: grants the pack and starts the wait.
  void WatchAdsForFreeDiamonds(const IAPData& pack);
  // Seconds left of the wait at `nowMillis` for a video saved as `savedText`,
  // 0 ... kWaitSeconds (a time ahead of the clock waits the whole wait; an
  // unreadable text does not wait).
  static int WaitSeconds(const std::string& savedText, int64_t nowMillis);

  void Start() override;
  void OnApplicationPause(bool paused) override;

 protected:
  void OnSingletonDestroy() override;

 private:
  engine::Routine UpdateTime();
  void ShowWait();
  void Grant(int diamonds);
  int localeListener_ = -1;
};
