#pragma once
// The caption of a layout button (its "Text" child), or of a text element.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class ButtonCaption {
 public:
  static void Set(engine::GameObject* button, const std::string& text) {
    if (!button) return;
    engine::Text* t = button->getComponent<engine::Text>();
    if (!t)
      if (engine::GameObject* label = button->findChild("Text")) t = label->getComponent<engine::Text>();
    if (t) t->text = text;
  }
  static void Set(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
  }
};
