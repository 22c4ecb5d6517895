#pragma once
// An object tag as an interned id: tags with the same name are the same id,
// so comparing two tags is one integer compare. The default tag is "Untagged".
// Names are interned for the life of the process (the set of tags is small
// and fixed by the game's content).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Tag {
 public:
  constexpr Tag() = default;
  explicit Tag(std::string_view name);

  const std::string& name() const;
  std::uint32_t id() const { return id_; }
  bool operator==(const Tag&) const = default;

 private:
  std::uint32_t id_ = 0;
};

}  // namespace engine
