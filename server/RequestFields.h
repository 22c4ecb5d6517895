#pragma once
// Typed reads from a request body. Anything missing or of the wrong JSON type
// becomes an ApiRefusal (HTTP 400) naming the key, so handlers never see a
// half-formed request.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

class RequestFields {
 public:
  // The body must be one JSON object.
  static nlohmann::json parseObject(std::string_view body);

  static const nlohmann::json& object(const nlohmann::json& parent, const char* key);
  static std::string text(const nlohmann::json& parent, const char* key);
  static std::int64_t integer(const nlohmann::json& parent, const char* key);
  static bool boolean(const nlohmann::json& parent, const char* key);
};

}  // namespace server
