#pragma once
// Data object of the consent panel: called with true when the player accepts.
#include "account/PanelCallback.h"
#include "engine/ui/PanelData.h"

class PanelPersonInfoTipData : public engine::PanelData {
 public:
  PanelCallback cb;
};
