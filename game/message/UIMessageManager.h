#pragma once
// The message banner's view: a strip near the top of the screen with a text
// and, for notices, an icon. Built from assets/layouts/UIMessageManager.json.
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

class UIMessageManager : public engine::Behaviour {
 public:
  engine::GameObject* _TransformHud = nullptr;
  engine::Text* _LabelMessage = nullptr;
  engine::Image* _ImageIcon = nullptr;

  // Finds the named elements under this object.
  void Bind();
  void SetMessage(const std::string& text, const std::string& icon);
  void Show();
  void Hide();
  bool IsShown() const;
  const std::string& Message() const;
};
