#pragma once
// Data object of the toast: the text to show.
#include <string>

#include "engine/ui/PanelData.h"

class PanelToastData : public engine::PanelData {
 public:
  std::string toastStr;
};
