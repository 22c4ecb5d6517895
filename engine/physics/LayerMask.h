#pragma once
// A set of collision layers (0 to 31). Each collider sits on one layer and
// has a contact mask of the layers it meets; queries take a mask of the
// layers they see. Bullets on a layer their own mask leaves out never meet.
#include <cstdint>
#include <initializer_list>

namespace engine {

class LayerMask {
 public:
  static constexpr int kLayers = 32;

  constexpr LayerMask() = default;  // every layer
  static constexpr LayerMask all() { return LayerMask(~0u); }
  static constexpr LayerMask none() { return LayerMask(0u); }
  static constexpr LayerMask of(std::initializer_list<int> layers) {
    LayerMask m = none();
    for (int l : layers) m = m.with(l);
    return m;
  }
  static constexpr LayerMask fromBits(std::uint32_t bits) { return LayerMask(bits); }

  // A layer outside 0..31 is in no mask.
  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < kLayers && ((bits_ >> layer) & 1u) != 0;
  }
  constexpr LayerMask with(int layer) const {
    return layer >= 0 && layer < kLayers ? LayerMask(bits_ | (1u << layer)) : *this;
  }
  constexpr LayerMask without(int layer) const {
    return layer >= 0 && layer < kLayers ? LayerMask(bits_ & ~(1u << layer)) : *this;
  }
  constexpr std::uint32_t bits() const { return bits_; }
  constexpr bool operator==(const LayerMask&) const = default;

 private:
  explicit constexpr LayerMask(std::uint32_t bits) : bits_(bits) {}
  std::uint32_t bits_ = ~0u;
};

}  // namespace engine
