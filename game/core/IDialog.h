#pragma once
// A dialog of the game scene; the application manager keeps at most one open
// and closes the open one (DisableHud) when another opens.
class IDialog {
 public:
  virtual ~IDialog() = default;
  virtual void DisableHud() = 0;
  virtual void EnableHud() = 0;
};
