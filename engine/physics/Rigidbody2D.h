#pragma once
// Marks an object as a body moved by position: its colliders (and those of its
// children) take part in contact detection. Each physics step sweeps them along
// the way they moved since the previous step, so a fast body still meets a thin
// trigger it passed through. setPosition teleports (no contact along the way),
// for placing a pooled object afresh.
#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  Vec2 position() const;
  // Moves the object; the path from where it was at the previous step is swept.
  void movePosition(Vec2 p);
  // Moves the object without sweeping the path.
  void setPosition(Vec2 p);

 protected:
  void attached() override;

 private:
  friend class Physics2D;
  std::uint32_t teleports_ = 0;  // setPosition calls so far
};

}  // namespace engine
