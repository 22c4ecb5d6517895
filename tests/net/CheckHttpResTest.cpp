/*
 * Checks how NetControl::CheckHttpRes turns the raw text of an answer into a JSON object, where
 * the presence of "err" marks a failure. A table covers successes, refusals, malformed text and
 * the expired session. The remaining tests follow the logout that an expired session sets off,
 * through GlobalData::backToLogin and the registered start screen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "net/NetControl.h"
#include "start/StartScreen.h"
#include "start/session/GlobalData.h"
#include "tests/support/system/SystemFixture.h"

using engine::Json;

namespace {

class CheckHttpRes : public SystemFixture {};

// One answer with the error text expected for it and whether it must end the session.
struct Row {
  std::string answer;
  std::optional<std::string> err;  // none: success
  bool logsOut = false;
};

TEST_F(CheckHttpRes, Table) {
  // Five thousand nested arrays inside an answer whose code alone would mean success: it must end
  // as an ordinary failure and not exhaust the stack.
  const std::string deep = R"({"code":200,"x":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
  // Success takes the integer 200 or the exact text "OK"; "200", 200.0 and "ok" all fail. The
  // error text is an "err" already present, else a string "exp", else the caller's default, except
  // that code 7777 has a text of its own.
  const Row rows[] = {
      {R"({"code":200})", std::nullopt},
      {R"({"code":200,"bag":{"version":31}})", std::nullopt},
      {R"({"code":"OK"})", std::nullopt},
      {R"({"code":500,"exp":"服务器忙"})", "服务器忙"},
      {R"({"code":500})", "默认"},
      {R"({"code":"200"})", "默认"},
      {R"({"code":200.0})", "默认"},
      {R"({"code":"ok"})", "默认"},
      {R"({"exp":"no code"})", "no code"},
      {R"({"code":500,"exp":42})", "默认"},
      {R"({"code":7777})", "登录失效，请重新登录", true},
      {R"({"code":7777,"exp":"请重新登录"})", "请重新登录", true},
      {R"({"code":200,"err":"already failed"})", "already failed"},
      {"HTTP/1.1 404 Not Found", "默认"},
      {"Failed to connect to 127.0.0.1 port 1: Connection refused", "默认"},
      {"", "默认"},
      {"[1,2]", "默认"},
      {R"({"code":123456789012345678901234567890})", "默认"},
      {deep, "默认"},
  };
  for (const auto& row : rows) {
    // Reset for every row, since a row with code 7777 leaves it true.
    GlobalData::backToLogin = false;
    const engine::JsonObject res = NetControl::CheckHttpRes(row.answer, "默认");
    ASSERT_TRUE(res.is_object()) << row.answer;
    EXPECT_EQ(Json::getString(res, "err"), row.err) << row.answer.substr(0, 80);
    EXPECT_EQ(GlobalData::backToLogin, row.logsOut) << row.answer.substr(0, 80);
  }
}

TEST_F(CheckHttpRes, SuccessKeepsTheAnswerAndFailureKeepsItsKeys) {
  EXPECT_EQ(Json::dump(NetControl::CheckHttpRes(R"({"code":200,"user":{"userId":"u"}})", "x")),
            R"({"code":200,"user":{"userId":"u"}})");
  // "err" is added after the existing keys, and the others stay readable.
  EXPECT_EQ(Json::dump(NetControl::CheckHttpRes(R"({"code":500,"exp":"e","a":1})", "x")),
            R"({"code":500,"exp":"e","a":1,"err":"e"})");
}

TEST_F(CheckHttpRes, SessionExpiredShowsTheStartScreenAgain) {
  auto& screen = engine().createObject("StartScreen");
  StartScreen::current().setObject(&screen);
  // Hidden first, so that finding it active proves the logout showed it.
  screen.setActive(false);
  NetControl::CheckHttpRes(R"({"code":7777})", "未知错误");
  EXPECT_TRUE(screen.activeSelf());
  EXPECT_TRUE(GlobalData::backToLogin);
}

TEST_F(CheckHttpRes, TwoLogoutsInARow) {
  auto& screen = engine().createObject("StartScreen");
  StartScreen::current().setObject(&screen);
  screen.setActive(false);
  GlobalData::UserInfo.userName = "13800000000";
  GlobalData::UserInfo.onlyId = "u-1";
  NetControl::logout();
  NetControl::logout();
  EXPECT_TRUE(screen.activeSelf());
  EXPECT_TRUE(GlobalData::backToLogin);
  // Logging out keeps the user's name and id, and it sends no request.
  EXPECT_EQ(GlobalData::UserInfo.userName, "13800000000");
  EXPECT_EQ(GlobalData::UserInfo.onlyId, "u-1");
  EXPECT_EQ(transport().requests().size(), 0u);
}

// With no screen to show, the logout still sets the flag and logs the reason.
TEST_F(CheckHttpRes, LogoutWithoutARegisteredStartScreenStillMarksTheSession) {
  NetControl::logout();
  EXPECT_TRUE(GlobalData::backToLogin);
  EXPECT_TRUE(log().contains("no start screen"));
}

}  // namespace
