#pragma once
// A target bullets can damage (every object tagged "Enemy" carries one).
class IHit {
 public:
  virtual ~IHit() = default;
  virtual void OnHit(double damage, int damage_unit) = 0;
};
