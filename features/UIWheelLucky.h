#pragma once
// The lucky wheel's screen: the wheel with a picture and a quantity on each
// sector, the stored spins and the waiting time, the free and diamond spin
// buttons, the close button and the reward display. While turning, the
// wheel's angle grows by a fixed amount per frame until it reaches the
// target; the angle is applied after the frame's updates.
#include <string>
#include <vector>

#include "engine/core/SingletonBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}
class WheelLuckyData;
class WheelLuckyManager;

class UIWheelLucky : public engine::SingletonBehaviour<UIWheelLucky> {
 public:
  static constexpr double kFadeSeconds = 0.35;
  static constexpr double kGrowSeconds = 0.2;
  static constexpr double kHintDelay = 1.0;
  static constexpr float kGlowScale = 1.0f;

  // Bound from the layout by Bind().
  engine::GameObject* _TransformWheelLuckyHud = nullptr;
  engine::Transform* _TransformLuckyWheel = nullptr;
  std::vector<engine::Image*> _ImageIcons;
  std::vector<engine::Text*> _TextRenderer;
  engine::Text* _TextNextTime = nullptr;
  engine::Text* _TextNumberSpin = nullptr;
  engine::Button* spin_button = nullptr;
  engine::Button* gem_button = nullptr;
  engine::Button* close_button = nullptr;
  engine::GameObject* _TransformReward = nullptr;
  engine::Image* _SpriteReward = nullptr;
  engine::Image* _PanelImageReward = nullptr;
  engine::Image* _FxTransformReward = nullptr;
  engine::GameObject* _TransformTapCloseReward = nullptr;
  engine::Text* _LabelWheelLucky = nullptr;
  engine::Text* _LabelFree = nullptr;
  engine::Text* _LabelTapClose = nullptr;
  engine::GameObject* _FxSpin = nullptr;

  bool IsReadyRotation = false;
  bool IsReadyRenderer = false;
  float _AngleRotation = 0;
  float _TargetAngleRotation = 0;
  float _TargetSpeedRotation = 0;

  // Finds the named elements and connects the buttons to the manager.
  void Bind(WheelLuckyManager& manager);
  // Fills the sectors from the table's rows; returns the number of sector pictures.
  int FillSectors(const WheelLuckyData& table);

  void Show();
  void Hide();
  void SetTime(bool shown, int seconds);
  void SetNumberSpin(int spins, int max);
  void SetLabelFree(bool watched);
  void RefreshCaptions();
  void PunchSpinButton();

  void StartRotation(float target, float speed);
  // The reward display: its picture and the appearing animation.
  void ShowReward(const std::string& icon);
  void HideReward();

  void Update() override;
  void LateUpdate() override;

 private:
  // Both spin buttons answer only while a spin is stored and the wheel is still.
  void RefreshSpinButtons();

  WheelLuckyManager* manager_ = nullptr;
  bool watched_ = false;
  bool has_spins_ = true;
  float backdropAlpha_ = 0;
};
