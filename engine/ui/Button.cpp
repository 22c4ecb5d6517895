#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::isInteractable() const {
  return interactable && alive() && gameObject().activeInHierarchy() && !gameObject().pendingDestroy() &&
         CanvasGroup::effectiveInteractable(gameObject());
}

bool Button::click() {
  if (!isInteractable()) return false;
  // A handler may destroy this button or add handlers; run a copy.
  std::vector<Handler> copy = handlers_;
  for (auto& h : copy)
    if (h) h();
  return true;
}

}  // namespace engine
