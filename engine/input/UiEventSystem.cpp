/*
 * Turns presses and releases into clicks and focus changes, and passes typed text on.
 * pointerDown() either focuses a field or remembers a button; pointerUp() repeats the hit test to
 * decide whether that button clicks. The button and the focused field are held weakly, so each is
 * fetched and checked before use.
 */
#include "engine/input/UiEventSystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/UiDrawOrder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool catchesTouches(const GameObject& go) {
  for (auto* g : go.getComponents<Graphic>())
    if (g->raycastTarget) return true;
  return go.getComponent<Button>() || go.getComponent<InputField>();
}

// The button or input field that handles a touch on `hit`: the nearest at or above it.
GameObject* handlerFor(GameObject* hit) {
  for (Transform* t = &hit->transform(); t; t = t->parent()) {
    // The handler test comes before the canvas test, so a button on the canvas object itself still
    // counts, while nothing above the nearest canvas does.
    GameObject& go = t->gameObject();
    if (go.getComponent<Button>() || go.getComponent<InputField>()) return &go;
    if (go.getComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace

GameObject* UiEventSystem::raycast(Vec2 canvas) const {
  std::vector<UiDrawOrder::Node> nodes;
  UiDrawOrder::collect(engine_, nodes);
  // The list runs back to front, so the first match from its end is the topmost.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (it->blocksRaycasts && catchesTouches(*it->object) && it->rect->canvasRect().contains(canvas))
      return it->object;
  return nullptr;
}

bool UiEventSystem::pointerDown(Vec2 canvas) {
  pressedButton_.reset();
  GameObject* hit = raycast(canvas);
  GameObject* handler = hit ? handlerFor(hit) : nullptr;
  InputField* field = handler ? handler->getComponent<InputField>() : nullptr;
  // A field inside a group that forbids interaction cannot take the focus either.
  if (field && field->interactable && CanvasGroup::effectiveInteractable(field->gameObject())) {
    focus(field);
  } else {
    // Also reached for a field that may not take the focus: the old edit ends, and no button is
    // remembered unless the handler has one too.
    focus(nullptr);
    if (handler) pressedButton_ = handler->getComponent<Button>();
  }
  return hit != nullptr;
}

void UiEventSystem::pointerUp(Vec2 canvas) {
  Button* pressed = pressedButton_.get();
  // Forgotten before click() runs, so one press gives at most one click even if the click leads
  // back here.
  pressedButton_.reset();
  if (!pressed) return;
  GameObject* hit = raycast(canvas);
  // Handlers are compared, not hit objects: pressing a button's label and releasing on its
  // background still clicks.
  if (hit && handlerFor(hit) == &pressed->gameObject()) pressed->click();
}

InputField* UiEventSystem::focusedField() const {
  InputField* f = focused_.get();
  // A field in a deactivated object reads as no focus, though focused_ still refers to it.
  return (f && f->gameObject().activeInHierarchy()) ? f : nullptr;
}

void UiEventSystem::focus(InputField* field) {
  InputField* old = focused_.get();
  // Pressing the focused field again keeps its composition. Below, focused_ changes before
  // setFocused() runs, so code called from there already sees the new focus.
  if (old == field) return;
  composition_.clear();
  focused_ = field;
  if (old) old->setFocused(false);
  if (field) field->setFocused(true);
}

void UiEventSystem::typeText(const std::string& utf8) {
  composition_.clear();
  if (InputField* f = focusedField()) f->typeText(utf8);
}

void UiEventSystem::backspace() {
  if (InputField* f = focusedField()) f->backspace();
}

void UiEventSystem::submit() { focus(nullptr); }

}  // namespace engine
