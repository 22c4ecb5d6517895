#pragma once
// A text label in a UI rectangle: UTF-8 text, size in canvas units, alignment
// and wrapping. The renderer caches each distinct label, so changing `text`
// only costs a re-render when the value actually differs.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  int fontSize = 32;
  TextAlign align = TextAlign::Center;
  bool wrap = true;
  bool bold = false;
};

}  // namespace engine
