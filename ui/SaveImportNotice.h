#pragma once
// Outlives the switch to the new game scene after an import and shows the
// outcome on that scene's banner once it runs, then goes.
#include <string>

#include "engine/scene/Behaviour.h"

class SaveImportNotice : public engine::Behaviour {
 public:
  static constexpr int kWaitFrames = 2;  // the scene's managers have started by then
  std::string text;
  int sceneId = 0;  // the scene it was made in

  void Update() override;

 private:
  int frames_ = 0;
};
