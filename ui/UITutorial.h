#pragma once
// The tutorial's overlay: the screen dimmed all round a clear window over the
// target (the dimmed parts catch every touch, the window lets touches through
// to what lies below), a pointing hand that bobs at the target and a short
// text. Positions are canvas units. A dismissable overlay (a one-step hint)
// says so under its text and reports a touch outside the window.
#include <functional>
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
class Image;
class LocalizedText;
}

class UITutorial : public engine::Behaviour {
 public:
  static constexpr float kMargin = 12.0f;  // the window reaches this far past the target
  static constexpr float kBobSeconds = 0.8f;

  void Bind();
  // Shows the window over `target` with the text of `key`; the hand points at `point`.
  void Show(const engine::Rect& target, engine::Vec2 point, const std::string& key, bool dismissable = false);
  void Hide();
  bool IsShown() const;
  const engine::Rect& Window() const { return window_; }
  const std::string& HintKey() const;
  bool IsDismissable() const { return dismissable_; }
  // Called when a touch begins outside the window of a dismissable overlay.
  std::function<void()> onDismiss;

  void Update() override;

 private:
  void Place(engine::GameObject* g, float left, float bottom, float right, float top);

  engine::GameObject* hud_ = nullptr;
  engine::GameObject* dims_[4] = {};
  engine::GameObject* hintBox_ = nullptr;
  engine::GameObject* hand_ = nullptr;
  engine::LocalizedText* hint_ = nullptr;
  engine::GameObject* dismissNote_ = nullptr;
  bool dismissable_ = false;
  engine::Rect window_;
  engine::Vec2 point_;
  float bob_ = 0;
};
