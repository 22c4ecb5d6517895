#pragma once
// --press NAME (repeatable): once the game scene runs, presses the named
// buttons one after another, half a second apart, so a screenshot can show
// a dialog without a person at the window.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

class ScriptedPresses : public engine::Behaviour {
 public:
  static constexpr int kFramesApart = 30;
  std::vector<std::string> names;
  void Update() override;

 private:
  size_t next_ = 0;
  int wait_ = kFramesApart;
};
