#pragma once
// The welcome-back dialog: what the turrets earned while the game was
// closed, the x7 video and x3 diamond choices and the plain take.
#include "engine/core/SingletonBehaviour.h"

class OfflineManager;

class UIOfflineManager : public engine::SingletonBehaviour<UIOfflineManager> {
 public:
  void Open(OfflineManager& offline);
  void Close();
};
