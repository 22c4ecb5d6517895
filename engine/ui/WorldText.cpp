/*
 * Keeps a world text in the draw list from its attachment to an object until its destruction.
 */
#include "engine/ui/WorldText.h"

#include "engine/core/Engine.h"
#include "engine/view/WorldDrawList.h"

namespace engine {

void WorldText::attached() { engine().subsystem<WorldDrawList>().add(*this); }

WorldText::~WorldText() {
  if (!hasObject()) return;
  if (auto* list = engine().findSubsystem<WorldDrawList>()) list->remove(*this);
}

}  // namespace engine
