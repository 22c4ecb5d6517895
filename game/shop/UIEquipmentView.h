#pragma once
// One ability of the equipment shop: its level, its price growing with each
// level bought, and its button, off below the player level it needs or at
// its maximum level (a maximum of 0 or less means none).
#include <string>

#include "data/enums/CurrencyEnums.h"
#include "data/enums/EquipmentEnums.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}
struct EquipmentData;

class UIEquipmentView : public engine::Behaviour {
 public:
  EquipmentEnums::AbilityId equipment_id = EquipmentEnums::AbilityId::None;
  int level_upgrade = 0;
  double price_upgrade = 0;
  int price_unit_upgrade = 0;
  double price_real_upgrade = 0;
  int price_unit_real_upgrade = 0;
  float price_coefficient_per_buy = 1;
  float profit_upgrade_value = 0;
  int upgrade_from_level = 1;
  int upgrade_max_level = 0;
  CurrencyEnums::CurrencyId currency_id = CurrencyEnums::CurrencyId::Cash;

  // Finds the row's elements, reads the ability's record and its saved level.
  void Init(const EquipmentData& data);
  bool IsMaxLevel() const { return upgrade_max_level > 0 && level_upgrade >= upgrade_max_level; }
  // The button after a balance or level change.
  void RefreshState();
  void RefreshLanguage();
  void InteractUpgrade();

 private:
  void CompleteUpgrade();
  void RefreshLabels();

  engine::Text *t_name = nullptr, *t_level = nullptr, *t_price = nullptr, *t_value = nullptr;
  engine::Image *i_icon = nullptr, *i_currency = nullptr;
  engine::Button* b_upgrade = nullptr;
};
