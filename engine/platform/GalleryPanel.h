#pragma once
// The small panel the gallery opens through the panel manager: a title and a
// close button that closes it.
#include "engine/ui/Panel.h"

namespace engine {

class GalleryPanel : public Panel {
 public:
  static constexpr const char* Name = "GalleryPanel";
  void OnInit(const PanelDataPtr& data) override;
};

}  // namespace engine
