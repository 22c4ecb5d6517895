#pragma once
// The item shop's one view: pages through item levels 1 to 30, buys a box of
// the shown level onto the grid and upgrades the level's earning and damage.
// The two highest unlocked levels (and locked ones) are priced in diamonds.
#include <functional>
#include <string>

#include "data/enums/CurrencyEnums.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

class UIItemView : public engine::Behaviour {
 public:
  static constexpr const char* kLocked = "????";
  static constexpr float kTalkChance = 0.3f;
  static constexpr float kNoticeChance = 0.5f;

  int level = 1;
  int total_items = 30;
  CurrencyEnums::CurrencyId currency_id = CurrencyEnums::CurrencyId::Cash;
  double price_data = 0;
  int price_unit_data = 0;
  double price_upgrade_data = 0;
  int price_unit_upgrade_data = 0;
  float price_buy_coefficient = 1, price_upgrade_coefficient = 1;
  float profit_per_sec = 0;
  int profit_per_sec_unit = 0;
  float profit_per_upgrade_coefficient = 1;
  double damage_bullet_per_hit = 0;
  int damage_bullet_per_hit_unit = 0;
  float damage_bullet_coefficient = 1;
  int number_buy_times = 0, number_upgrade_times = 0;
  double discount_prices = 0, discount_upgrade_prices = 0;
  double price = 0;
  int price_unit = 0;
  double price_upgrade = 0;
  int price_upgrade_unit = 0;
  double price_earning = 0;
  int price_earning_unit = 0;
  double damage_bullets = 0;
  int damage_bullets_unit = 0;
  int price_diamonds = 0;
  float earning_value_percents = 0, speed_value_percents = 0, damage_value_percents = 0;
  bool is_unlock = false, is_can_buy = false, is_use_diamond = false;
  bool is_enabled = false, is_enabled_notice = false;
  double last_price_notice = 0;
  int last_price_unit_notice = 0;
  int last_level_buying = 0;

  // Finds the named elements under `root` and wires the buttons.
  void Bind(engine::GameObject& root);
  // Shows the view: reloads the shown level's data and state.
  void Enable();
  void Disable();
  void LoadLevel(int item_level);
  void Next();
  void Previous();
  void RefreshView();
  // Button states after a balance change; arms or fires the notice badge.
  void RefreshCoins();
  void RefreshNotice();

  void InteractBuyItems();
  void InteractUpgradeItems();

  // Told when an armed notice's price is reached (the shop badge shows).
  std::function<void()> onNoticeReached;

 private:
  void ComputePrices();
  void CompleteBuy();
  void CompleteUpgrade();

  engine::Text *t_level = nullptr, *t_name = nullptr, *t_buy_price = nullptr, *t_upgrade_price = nullptr;
  engine::Text *t_earning = nullptr, *t_upgrade_count = nullptr, *t_damage = nullptr;
  engine::Text *t_buy_discount = nullptr, *t_upgrade_discount = nullptr;
  engine::Image *i_icon = nullptr, *i_buy_currency = nullptr, *i_upgrade_currency = nullptr;
  engine::Image *bar_speed = nullptr, *bar_earning = nullptr, *bar_damage = nullptr;
  engine::GameObject *g_buy_discount = nullptr, *g_upgrade_discount = nullptr;
  engine::Button *b_buy = nullptr, *b_upgrade = nullptr;
  engine::Button *b_prev = nullptr, *b_next = nullptr;  // look disabled at the first and the last level
};
