#pragma once
// Data object of the real-name panel; it carries nothing.
#include "engine/ui/PanelData.h"

class PanelRealNameData : public engine::PanelData {};
