/*
 * Wires the close button at init; a panel without btnClose simply gets no listener.
 */
#include "engine/platform/GalleryPanel.h"

#include "engine/ui/Button.h"

namespace engine {

void GalleryPanel::OnInit(const PanelDataPtr& /*data*/) {
  if (auto* close = find<Button>("btnClose")) close->addListener([this] { Close(); });
}

}  // namespace engine
