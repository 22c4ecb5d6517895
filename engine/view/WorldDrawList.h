#pragma once
// The world's drawables (sprites and world texts) kept as they are added and
// destroyed, so the renderer neither scans every object nor builds a list per
// frame. `collect` fills a caller's vector with those to draw this frame (on
// active objects, not being destroyed) in drawing order: by sortingOrder, then
// sprites before texts, then object creation order, then component order.
// Reach it as engine.subsystem<WorldDrawList>().
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/EngineSubsystem.h"

namespace engine {

class Component;
class Engine;
class SpriteRenderer;
class WorldText;

class WorldDrawList : public EngineSubsystem {
 public:
  struct Item {
    int order = 0;
    SpriteRenderer* sprite = nullptr;  // one of the two is set
    WorldText* text = nullptr;
    std::uint64_t tie = 0;  // kind, object, component: a total order, so sorting needs no buffer
  };

  explicit WorldDrawList(Engine&) {}

  void add(SpriteRenderer& s);
  void add(WorldText& t);
  void remove(const Component& c);
  size_t size() const { return entries_.size(); }

  void collect(std::vector<Item>& out) const;

 private:
  struct Entry {
    Component* component;
    SpriteRenderer* sprite;
    WorldText* text;
    std::uint32_t seq;  // attach order, for component order within an object
  };
  std::vector<Entry> entries_;
  std::uint32_t nextSeq_ = 0;
};

}  // namespace engine
