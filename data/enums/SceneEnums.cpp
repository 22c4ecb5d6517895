/*
 * Looks up a scene's load name by its id; the names must stay in the enum's order.
 */
#include "data/enums/SceneEnums.h"

const std::array<std::string, 4> SceneEnums::SceneString = {"Scene-Empty", "Scene-Dev", "Scene-Init",
                                                            "Scene-Loading"};

const std::string& SceneEnums::GetSceneString(SceneID id) {
  return SceneString.at(static_cast<size_t>(static_cast<int32_t>(id)));
}
