#pragma once
// Data object of the register panel: the mode it opens in.
#include "account/RegisterType.h"
#include "engine/ui/PanelData.h"

class PanelRegisterData : public engine::PanelData {
 public:
  RegisterType registerType = RegisterType::REGISTER;
};
