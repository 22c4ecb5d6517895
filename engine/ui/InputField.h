#pragma once
// An editable single-line text field. The input layer sends typed UTF-8 text
// to the focused field; the field keeps its own text (labels for the text and
// the placeholder are child Text elements, found by name "Text" and "Placeholder").
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

enum class InputContentType { Standard, Password, IntegerNumber, Phone };

class InputField : public Component {
 public:
  using TextHandler = std::function<void(const std::string&)>;

  const std::string& text() const { return text_; }
  // Sets the text programmatically, whole (characterLimit is for typing); onValueChanged fires if it changed.
  void setText(const std::string& t);
  std::string placeholder;
  InputContentType contentType = InputContentType::Standard;
  int characterLimit = 0;  // code points that typing may reach; 0 = none
  bool interactable = true;

  bool focused() const { return focused_; }
  void setFocused(bool f);
  // Typing: appended text is filtered by contentType; backspace removes one code point.
  void typeText(const std::string& utf8);
  void backspace();

  // What the renderer shows: the text, or bullets for a password.
  std::string displayText() const;

  void addValueChangedListener(TextHandler h) { valueChanged_.push_back(std::move(h)); }
  void addEndEditListener(TextHandler h) { endEdit_.push_back(std::move(h)); }

 private:
  void notifyChanged();
  std::string text_;
  bool focused_ = false;
  std::vector<TextHandler> valueChanged_;
  std::vector<TextHandler> endEdit_;
};

}  // namespace engine
