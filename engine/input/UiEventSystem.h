#pragma once
// Routes pointer and keyboard input to the UI. A press finds the topmost
// element under the pointer that catches touches (a graphic with raycastTarget,
// or any button or input field) and hands it to the nearest button or input
// field at or above it; whatever lies below is blocked. A button clicks when
// the pointer is released over the same button it was pressed on. Pressing an
// input field focuses it; pressing anything else ends the edit. Typed text and
// backspace go to the focused field. Reach it as engine.subsystem<UiEventSystem>();
// TouchInput feeds it the pointer.
#include <string>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace engine {

class Button;
class Engine;
class GameObject;
class InputField;

class UiEventSystem : public EngineSubsystem {
 public:
  explicit UiEventSystem(Engine& engine) : engine_(engine) {}

  // The topmost element at a canvas point that catches touches; null when none.
  GameObject* raycast(Vec2 canvas) const;

  // Returns whether the press landed on the UI (and is therefore not the world's).
  bool pointerDown(Vec2 canvas);
  void pointerUp(Vec2 canvas);

  void typeText(const std::string& utf8);
  void backspace();
  // Enter: ends the edit of the focused field.
  void submit();

  // Text an input method is still composing (pinyin before it becomes 汉字):
  // shown after the field's text, not yet part of it. Cleared on commit and
  // whenever the focus moves.
  void setComposition(std::string utf8) { composition_ = std::move(utf8); }
  const std::string& composition() const { return composition_; }

  InputField* focusedField() const;
  void focus(InputField* field);
  bool wantsTextInput() const { return focusedField() != nullptr; }

 private:
  Engine& engine_;
  WeakRef<Button> pressedButton_;
  WeakRef<InputField> focused_;
  std::string composition_;
};

}  // namespace engine
