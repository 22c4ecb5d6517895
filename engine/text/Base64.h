#pragma once
// Base64 with the URL- and file-name-safe alphabet ("-" and "_") and no
// padding: text that survives being pasted into a chat or a file name.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
 public:
  static std::string encodeUrl(std::string_view bytes);
  // nullopt when `text` holds anything but that alphabet, or a length no encoding gives.
  static std::optional<std::string> decodeUrl(std::string_view text);
};

}  // namespace engine
