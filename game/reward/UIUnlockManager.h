#pragma once
// The unlock panel's view: the new item with its bars and earning, the
// reward, and two buttons (close: the reward once; video: twice). Its
// opening animation runs for 0.9 s; the buttons are inert meanwhile.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}
struct ItemNodeData;
class UnlockManager;

class UIUnlockManager : public engine::Behaviour {
 public:
  static constexpr double kPopDelay = 0.5;
  static constexpr double kPopSeconds = 0.2;
  static constexpr double kBurstDelay = 0.2;

  engine::GameObject* _TransformUnlockHud = nullptr;
  engine::Image *_ProcessBarEarning = nullptr, *_ProcessBarSpeed = nullptr, *_ProcessBarDamage = nullptr;
  engine::Text *_NameItem = nullptr, *label_level = nullptr, *label_earning_coin_value = nullptr;
  engine::Text *label_damage_value = nullptr, *label_value_share = nullptr, *_LabelUnlocked = nullptr;
  engine::Text *_LabelSpeed = nullptr, *_LabelEarning = nullptr, *label_share = nullptr;
  engine::Image* image_icon = nullptr;
  bool is_running_unlocked = false;
  UnlockManager* _Manager = nullptr;

  // Finds the named elements and wires the two buttons.
  void Bind();
  void Init(const std::string& icon, float speed, float earning, float damage, const std::string& name_item,
            const ItemNodeData& data);
  void EnableHud();
  void Disable();
  void WatchAdsDoubleReward();
  void Close();

 private:
  engine::Routine Opening();
};
