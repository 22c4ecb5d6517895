/*
 * Holds raw pointers to attached drawables and builds a sorted list of the visible ones on
 * request; components must remove themselves before they die.
 */
#include "engine/view/WorldDrawList.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/WorldText.h"

namespace engine {

void WorldDrawList::add(SpriteRenderer& s) { entries_.push_back({&s, &s, nullptr, nextSeq_++}); }

void WorldDrawList::add(WorldText& t) { entries_.push_back({&t, nullptr, &t, nextSeq_++}); }

// Overwrites the entry with the last one instead of shifting the rest. This scrambles entries_,
// which is harmless because collect sorts by the stored seq.
void WorldDrawList::remove(const Component& c) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.component == &c; });
  if (it == entries_.end()) return;
  *it = entries_.back();
  entries_.pop_back();
}

void WorldDrawList::collect(std::vector<Item>& out) const {
  out.clear();
  for (const Entry& e : entries_) {
    const GameObject& go = e.component->gameObject();
    if (e.component->pendingDestroy() || go.pendingDestroy() || !go.activeInHierarchy()) continue;
    // Bit 63 marks a text, bits 32 to 62 hold the object's creation index and the low 32 bits hold
    // seq.
    const std::uint64_t tie = (static_cast<std::uint64_t>(e.text ? 1 : 0) << 63) |
                              (static_cast<std::uint64_t>(go.creationIndex() & 0x7FFFFFFF) << 32) | e.seq;
    out.push_back({e.sprite ? e.sprite->sortingOrder : e.text->sortingOrder, e.sprite, e.text, tie});
  }
  std::sort(out.begin(), out.end(),
            [](const Item& a, const Item& b) { return a.order != b.order ? a.order < b.order : a.tie < b.tie; });
}

}  // namespace engine
