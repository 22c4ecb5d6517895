#pragma once
// The loading scene: loads the next scene of the build in the background and
// shows its progress in a bar and a label until that scene takes over.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class KivoLoading : public engine::Behaviour {
 public:
  engine::Text* loadingText = nullptr;
  engine::Image* loadingImage = nullptr;

  void Start() override;
  void loadNextLevel();
  engine::Routine loadGameScene();
  // One frame of the loading display; from 0.9 on the bar is full and the label says 100.
  void showProgress(float progress);

  // progress x 100 as the label writes it: "45", "67.5".
  static std::string percentText(float progress);
};
