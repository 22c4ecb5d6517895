// The JSON readers and the result check: any text gives an object, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/json/Json.h"
#include "net/NetControl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::JsonObject obj = engine::Json::parseObject(text);
  engine::Json::getInt(obj, "code");
  engine::Json::getInt64(obj, "code");
  engine::Json::getDouble(obj, "code");
  engine::Json::getString(obj, "exp");
  engine::Json::getBool(obj, "ok");
  if (auto v = engine::Json::tryParse(text)) engine::Json::dump(*v);
  const engine::JsonObject checked = NetControl::CheckHttpRes(text, "default");
  engine::Json::dump(checked);
  return 0;
}
