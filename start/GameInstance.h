#pragma once
// Placed in a scene to move on to another scene through the loading view as
// soon as its object starts.
#include "data/enums/SceneEnums.h"
#include "engine/scene/Behaviour.h"

class GameInstance : public engine::Behaviour {
 public:
  SceneEnums::SceneID sceneID = SceneEnums::SceneID::SceneDev;

  void Start() override;
};
