#pragma once
// One time jump of the boost shop: the coins of that many seconds of the
// current earning rate, for diamonds.
#include "data/tables/BoostData.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}

class BoostProperty : public engine::Behaviour {
 public:
  engine::Text* description_jump_time = nullptr;
  engine::Text* description_value_coins = nullptr;
  engine::Image* icon = nullptr;
  engine::Button* button_buy = nullptr;
  engine::Text* label_price_buy = nullptr;
  double profit = 0;
  int profit_unit = 0;
  BoostData::TimeJumpId time_jump_id = BoostData::TimeJumpId::OneDay;
  int price_buy = 0;
  BoostData::BoostProperty boost_property;

  // The seconds of a time jump; 0 for an identifier outside the table.
  static double Seconds(BoostData::TimeJumpId id);

  void Init(const BoostData::BoostProperty& record);
  void RefreshCash();
  // The text of the amount last computed.
  void ShowCoins();
  void RefreshLanguage();
  // The buy button looks disabled while the diamonds do not cover the price.
  void RefreshAffordable();
  void InteractBuy();

 private:
  void Bind();
  bool bound_ = false;
};
