#pragma once
// SHA-256 digests as lower-case hexadecimal text.
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
 public:
  // The whole digest: 64 hexadecimal digits.
  static std::string hex(std::string_view bytes);
};

}  // namespace engine
