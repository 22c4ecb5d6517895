#pragma once
// Base of everything that stands in a grid cell: a turret item, a gift box, a
// cell itself. Holds the item data, a unique id and the cell it stands in.
#include <string>

#include "data/enums/PoolEnums.h"
#include "data/tables/ItemNodeData.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

class NodeComponent : public engine::Behaviour {
 public:
  ItemNodeData _ItemNodeData{};
  int _IndexId = 0;
  int _XColumn = 0;
  int _YRow = 0;
  bool is_unbox = true;
  int level_upgrade = 0;

  virtual NodeComponent* Init(const ItemNodeData& data);
  virtual void TouchBusy() {}
  virtual void TouchHit() {}
  virtual engine::Vec3 GetPosition();
  virtual void SetEnable() {}
  virtual NodeComponent* SetPosition(engine::Vec3 position);
  virtual NodeComponent* SetIndex(int xColumn, int yRow);
  virtual void SetDisable() {}
  virtual void SetBusy(bool /*busy*/) {}
  virtual void SetUnbox(bool unbox) { is_unbox = unbox; }
  virtual void SetStatePause(bool /*state*/, bool /*force_resume_state*/) {}
  virtual void RefreshLevel();
  virtual void ReturnToPool();
  virtual bool IsBusy() { return true; }
  virtual PoolEnums::PoolId GetPoolId() { return _ItemNodeData.ItemPoolId; }
  virtual std::string GetKey() { return {}; }
  virtual bool IsUnbox() { return is_unbox; }

  int GetIndexX() const { return _XColumn; }
  int GetIndexY() const { return _YRow; }
  int GetLevel() const { return _ItemNodeData.Level; }
  int GetExp() const { return _ItemNodeData.Exp; }
  int GetId() const { return _IndexId; }

  // A fresh id for every Init, unique within the process.
  static int NextId();
};
