#pragma once
// Data object of the account panel; it carries nothing.
#include "engine/ui/PanelData.h"

class PanelAccountData : public engine::PanelData {};
