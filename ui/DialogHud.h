#pragma once
// Opening and closing one of the game scene's modal dialogs: it becomes the
// open dialog, its hud shows and the grid stops taking touches; closing undoes
// all three. Close returns false when the hud was not showing.
namespace engine {
class Engine;
class GameObject;
}
class IDialog;

class DialogHud {
 public:
  static void Open(engine::Engine& e, IDialog& dialog, engine::GameObject* hud);
  static bool Close(engine::Engine& e, IDialog& dialog, engine::GameObject* hud);
  static bool IsShown(const engine::GameObject* hud);
};
