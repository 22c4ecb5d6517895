/*
 * Reads typed values out of a JSON request body. parseObject turns the raw bytes into an object;
 * the getters then find a key through member and check its JSON type, throwing ApiRefusal when
 * either step fails. Nothing is converted between types, so the text "5" is not accepted as an
 * integer.
 */
#include "server/RequestFields.h"

#include <fmt/format.h>

#include <limits>

#include "server/ApiRefusal.h"

namespace server {
namespace {

constexpr int kBadRequest = 400;

// The result refers into parent, which must outlive it. A key holding null counts as present here
// and fails the caller's type check instead.
const nlohmann::json& member(const nlohmann::json& parent, const char* key) {
  auto it = parent.find(key);
  if (it == parent.end()) throw ApiRefusal(kBadRequest, fmt::format("请求缺少参数 {}", key), kBadRequest);
  return *it;
}

// Being noreturn lets integer end on this call without a return value.
[[noreturn]] void wrongType(const char* key, const char* kind) {
  throw ApiRefusal(kBadRequest, fmt::format("请求参数 {} 应为{}", key, kind), kBadRequest);
}

}  // namespace

nlohmann::json RequestFields::parseObject(std::string_view body) {
  // Parse without exceptions; invalid UTF-8 is a parse failure too.
  nlohmann::json parsed = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (parsed.is_discarded()) throw ApiRefusal(kBadRequest, "请求内容不是有效的 JSON", kBadRequest);
  if (!parsed.is_object()) throw ApiRefusal(kBadRequest, "请求内容应为 JSON 对象", kBadRequest);
  return parsed;
}

const nlohmann::json& RequestFields::object(const nlohmann::json& parent, const char* key) {
  const nlohmann::json& v = member(parent, key);
  if (!v.is_object()) wrongType(key, "对象");
  return v;
}

std::string RequestFields::text(const nlohmann::json& parent, const char* key) {
  const nlohmann::json& v = member(parent, key);
  if (!v.is_string()) wrongType(key, "文本");
  return v.get<std::string>();
}

std::int64_t RequestFields::integer(const nlohmann::json& parent, const char* key) {
  const nlohmann::json& v = member(parent, key);
  if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<std::int64_t>();
  // The parser stores non-negative whole numbers as unsigned, so 5 arrives here and -5 on the line
  // above. 9223372036854775808 is one past the signed maximum and is refused rather than wrapped
  // to a negative; 5.0 is a float and is refused too.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return static_cast<std::int64_t>(v.get<std::uint64_t>());
  wrongType(key, "整数");
}

bool RequestFields::boolean(const nlohmann::json& parent, const char* key) {
  const nlohmann::json& v = member(parent, key);
  if (!v.is_boolean()) wrongType(key, "布尔值");
  return v.get<bool>();
}

}  // namespace server
