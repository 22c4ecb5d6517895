/*
 * Supplies request ids and timestamps from the engine's clock and random source, opens the toast
 * panel, and checks account names. The name check combines a forbidden-word search with a format
 * test and reports the outcome as a small JSON object.
 */
#include "bridge/CommonUtil.h"

#include <array>
#include <cmath>
#include <memory>

#include "bridge/PanelToastData.h"
#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/ui/PanelManager.h"
#include "start/session/TextTip.h"

std::string CommonUtil::randomRequestId() {
  engine::Engine& e = engine::Engine::current();
  const double r = e.random().value();
  // Maps r to a five-digit suffix: r = 0.25 gives 12500, which a clock reading of 1000 turns into
  // "100012500".
  const auto suffix = static_cast<int64_t>(std::floor(10000.0 + r * 10000.0));
  return std::to_string(e.clock().utcNowMillis()) + std::to_string(suffix);
}

int64_t CommonUtil::getTimeStampNow() { return engine::Engine::current().clock().utcNowMillis(); }

void CommonUtil::showToast(const std::string& str, bool flag) {
  if (str == ConstValue::TextTip::logoutPassive && !flag) return;
  // Without a current engine the toast is silently skipped, whereas the id and time helpers
  // require one.
  engine::Engine* e = engine::Engine::currentOrNull();
  if (!e) return;
  engine::logDebug("showToast@@@{}", str);
  auto data = std::make_shared<PanelToastData>();
  data->toastStr = str;
  e->subsystem<engine::PanelManager>().open(PanelToastData::PanelName, data, true);
}

std::optional<std::string> CommonUtil::testWarnWord(std::optional<std::string_view> str) {
  static constexpr std::array<std::string_view, 3> kWords = {"sb", "wx", "qq"};
  if (!str || str->empty()) return std::nullopt;
  // List order decides, not position in the text: "qqsb" yields "sb".
  for (std::string_view w : kWords)
    if (str->find(w) != std::string_view::npos) return std::string(w);
  return std::nullopt;
}

bool CommonUtil::testReg(std::string_view str) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // Allows 8 to 13 characters; testing the length first guarantees that str[0] and str[1] exist.
  if (str.size() < 2 + 6 || str.size() > 2 + 11) return false;
  if (!letter(str[0]) || !letter(str[1])) return false;
  for (size_t i = 2; i < str.size(); ++i)
    if (!digit(str[i])) return false;
  return true;
}

engine::JsonObject CommonUtil::testNickIsLegal(std::string_view str) {
  engine::JsonObject res = engine::JsonObject::object();
  bool ok = true;
  std::string message;
  if (auto word = testWarnWord(str)) {
    ok = false;
    message = "含有敏感字符" + *word;
  }
  // Runs even after a word was found and overwrites its message: "sb12" reports the format error,
  // "sb123456" the word.
  if (!testReg(str)) {
    ok = false;
    message = "账号格式错误";
  }
  res["r"] = ok;
  if (!ok) res["m"] = message;
  return res;
}
