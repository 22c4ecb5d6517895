#pragma once
// What the central bullet loop drives on every live bullet.
class IBullets {
 public:
  virtual ~IBullets() = default;
  virtual void Register() = 0;
  virtual void UnRegister() = 0;
  virtual void IUpdate() = 0;
  virtual void IRenderer() = 0;
};
