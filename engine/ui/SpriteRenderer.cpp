/*
 * Enters the sprite in the world draw list when it is attached and takes it out again on
 * destruction.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/view/WorldDrawList.h"

namespace engine {

void SpriteRenderer::attached() { engine().subsystem<WorldDrawList>().add(*this); }

SpriteRenderer::~SpriteRenderer() {
  if (!hasObject()) return;
  if (auto* list = engine().findSubsystem<WorldDrawList>()) list->remove(*this);
}

}  // namespace engine
