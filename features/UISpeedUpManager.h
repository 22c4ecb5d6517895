/*
 * Declares a singleton dialog whose widget pointers stay null until Bind looks them up; Start then
 * ties it to the boost's timer, and EnableHud and DisableHud open and close it.
 */
#pragma once
// The speed-up dialog: the time bar, 150 s for a video or for 3 diamonds.
#include "engine/core/SingletonBehaviour.h"
#include "game/core/IDialog.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

class UISpeedUpManager : public engine::SingletonBehaviour<UISpeedUpManager>, public IDialog {
 public:
  engine::GameObject* _TransformSpeedUpHud = nullptr;
  engine::GameObject* _TextFree = nullptr;
  engine::GameObject* _TextDiamonds = nullptr;
  engine::Text* _TextDescription = nullptr;
  engine::Image* _ImageProcessTime = nullptr;
  engine::Text* _TextProcessTime = nullptr;
  engine::Text* _DescriptionAddSeconds = nullptr;
  engine::Text* _LabelSpeedUp = nullptr;
  engine::Text* _LabelFree = nullptr;
  engine::Text* _DescriptionSpeedIn = nullptr;
  // True from EnableHud to DisableHud; each returns early if its state is already reached.
  bool IsEnable = false;

  void Bind();
  void EnableHud() override;
  void DisableHud() override;
  void FreeSpeedUp();
  void BuySpeedUpDiamonds();
  void Refresh();

  void Start() override;

 protected:
  void OnSingletonDestroy() override;

 private:
  void RefreshCaptions();
  int timeToken_ = 0;
  // -1 means that no language listener is registered, so there is none to remove.
  int localeListener_ = -1;
};
