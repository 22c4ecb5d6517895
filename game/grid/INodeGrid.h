#pragma once
// What the grid asks of a cell's display.
#include <string>

class INodeGrid {
 public:
  virtual ~INodeGrid() = default;
  // The level's icon at 40 % opacity (the item is being dragged away).
  virtual void EnableIconItem(int level, const std::string& key) = 0;
  virtual void DisableIconItem() = 0;
  virtual void EnableIconBack() = 0;
  virtual void DisableIconBack() = 0;
  // Highlights the cell when it holds another idle item of that level.
  virtual void EnableOutline(int instanceId, int level) = 0;
  virtual void DisableOutline() = 0;
  virtual void SetInfo(int instanceId, int level) = 0;
  virtual void SetState(bool isActive) = 0;
  virtual void EnableLevel(int level) = 0;
  virtual void DisableLevel() = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
};
