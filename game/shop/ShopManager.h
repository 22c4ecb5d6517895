#pragma once
// The item shop and the equipment shop, one dialog with two faces. Both
// block the grid's touches while open. The shop follows coin changes
// (RefreshUICoins) while it exists, for button states and the two badges of
// the game screen.
#include <functional>
#include <vector>

#include "data/events/EventCallback.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/core/IDialog.h"

namespace engine {
class GameObject;
class Transform;
}
class UIEquipmentView;
class UIItemView;

class ShopManager : public engine::SingletonBehaviour<ShopManager>, public IDialog {
 public:
  static constexpr float kFirstRowY = 360;
  static constexpr float kRowHeight = 96;
  using RowFactory = std::function<engine::GameObject*(engine::Engine&, engine::Transform* parent)>;

  engine::GameObject* transform_item_shop = nullptr;       // the item shop's root
  engine::GameObject* transform_equipment_shop = nullptr;  // the equipment shop's root
  engine::Transform* transform_equipment_content = nullptr;
  UIItemView* _ItemView = nullptr;
  std::vector<UIEquipmentView*> _EquipmentViews;
  engine::GameObject* transform_notice_shop = nullptr;
  engine::GameObject* transform_notice_equipments = nullptr;
  bool IsEnabledItemShop = false;
  bool IsEnableEquipmentShop = false;
  bool is_enabled_notice_equipment = false;
  double last_price_notice_equipment = 0;
  int last_price_unit_notice_equipment = 0;

  // Told when the item shop closes with the last level bought with cash (0: none).
  std::function<void(int)> onItemShopClosed;

  void EnableItemShop();
  void EnableEquipmentShop();
  void DisableHud() override;
  void EnableHud() override { EnableItemShop(); }
  void InteractClose();
  bool IsOpen() const { return IsEnabledItemShop || IsEnableEquipmentShop; }
  void RefreshCoins();
  void RefreshLanguage();

  void Start() override;

 protected:
  void OnSingletonDestroy() override;

 private:
  void Open();
  void BuildEquipmentViews();
  void RefreshEquipmentNotice();
  EventCallback onCoins_;
  int localeListener_ = -1;
  bool built_ = false;
};
