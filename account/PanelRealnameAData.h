#pragma once
// Data object of the verified-name panel; it carries nothing.
#include "engine/ui/PanelData.h"

class PanelRealnameAData : public engine::PanelData {};
