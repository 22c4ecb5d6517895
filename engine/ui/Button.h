#pragma once
// A clickable UI element. Handlers run in the order they were added. A click
// reaches the handlers only when the button is interactable and its object is
// active (and no enclosing CanvasGroup blocks interaction); the input layer and
// tests click through click().
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Button : public Component {
 public:
  using Handler = std::function<void()>;

  void addListener(Handler h) { handlers_.push_back(std::move(h)); }
  void removeAllListeners() { handlers_.clear(); }
  size_t listenerCount() const { return handlers_.size(); }

  bool interactable = true;
  // Drawn like a button that is not interactable while presses still reach the
  // handlers: a locked feature that says on a press what opens it.
  bool drawnDisabled = false;
  // True when a press would reach the handlers right now.
  bool isInteractable() const;
  // Returns whether the handlers ran.
  bool click();

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
