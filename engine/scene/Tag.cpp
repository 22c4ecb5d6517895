#include "engine/scene/Tag.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Names in id order; the keys of the index view into them, so they never move.
struct TagTable {
  std::vector<std::unique_ptr<const std::string>> names;
  std::unordered_map<std::string_view, std::uint32_t> index;

  TagTable() { add("Untagged"); }
  std::uint32_t add(std::string_view name) {
    const auto id = static_cast<std::uint32_t>(names.size());
    names.push_back(std::make_unique<const std::string>(name));
    index.emplace(*names.back(), id);
    return id;
  }
};

TagTable& table() {
  static TagTable t;
  return t;
}

}  // namespace

Tag::Tag(std::string_view name) {
  TagTable& t = table();
  auto it = t.index.find(name);
  id_ = it != t.index.end() ? it->second : t.add(name);
}

const std::string& Tag::name() const { return *table().names[id_]; }

}  // namespace engine
