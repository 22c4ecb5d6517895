#pragma once
// Data object of the toast: the text to show. It sits with the helper that
// opens the toast (CommonUtil::showToast, which reaches the panel by name),
// so the layers below the account screens never include them.
#include <string>

#include "engine/ui/PanelData.h"

class PanelToastData : public engine::PanelData {
 public:
  // The name the toast panel is registered under (PanelToast::Name).
  static constexpr const char* PanelName = "PanelToast";

  std::string toastStr;
};
