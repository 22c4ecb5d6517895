/*
 * Follows requests of NetControl from the call to the callback, including what is stored and
 * logged on the way. NetFlow uses the fixture's scripted transport, where answers are queued or
 * given by hand and delivered while frames are stepped. NetOverHttp replaces it with the real
 * transport and a local server. In both, callbacks receive the raw answer or an error text, and
 * CheckHttpRes turns that into a result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/AndroidBridge.h"
#include "engine/json/Json.h"
#include "engine/net/CurlHttpTransport.h"
#include "net/NetControl.h"
#include "start/session/DeviceKeys.h"
#include "start/session/GlobalData.h"
#include "start/session/SMSCode.h"
#include "tests/support/engine/LocalHttpServer.h"
#include "tests/support/system/SystemFixture.h"

using engine::HttpResult;
using engine::Json;

namespace {

class NetFlow : public SystemFixture {};

TEST_F(NetFlow, LoginRemembersTheUserBeforeTheCallerSeesTheAnswer) {
  // One refusal comes from the server as JSON, the other from the transport as plain text. The
  // first character decides below which kind of result is queued.
  const std::string refusals[] = {R"({"code":500,"exp":"密码错误"})", "Couldn't connect to server"};
  for (const auto& answer : refusals) {
    // Both places are cleared so that the second round cannot pass on what the first one stored.
    GlobalData::UserInfo.userName.clear();
    protectedStore().erase("account_pwd");
    transport().enqueue(answer[0] == '{' ? HttpResult::success(answer) : HttpResult::failure(answer));
    std::string seen, nameAtCallback, recordAtCallback;
    // Copies the stored state at the moment of the callback; checking it afterwards would not show
    // that it was written first.
    net().userLogin("13800000000", "wrong-pw", [&](const std::string& a) {
      seen = a;
      nameAtCallback = GlobalData::UserInfo.userName;
      recordAtCallback = DeviceKeys::readAccountPwd();
    });
    EXPECT_EQ(nameAtCallback, "");  // nothing before the answer
    stepFrames(1);
    EXPECT_EQ(seen, answer);
    EXPECT_EQ(nameAtCallback, "13800000000");
    EXPECT_EQ(recordAtCallback, R"({"mIntentPhone":"13800000000","mIntentPwd":"wrong-pw"})");
    EXPECT_EQ(protectedStore().read("account_pwd"), recordAtCallback);
    EXPECT_FALSE(store().hasKey("account_pwd"));  // never in the plain store
  }
}

TEST_F(NetFlow, RealNameStoresTheIdentityAtOnce) {
  transport().enqueue(HttpResult::success(R"({"code":500,"exp":"用户不存在"})"));
  std::string seen;
  net().realNameAuthentication("赵六", "110101199001011234", [&](const std::string& a) { seen = a; });
  // Checked before any frame has run, so the identity is stored by the call itself and not by the
  // answer.
  EXPECT_EQ(GlobalData::UserInfo.realName, "赵六");
  EXPECT_EQ(GlobalData::UserInfo.idCard, "110101199001011234");
  stepFrames(1);
  EXPECT_EQ(Json::getString(NetControl::CheckHttpRes(seen, "x"), "err"), "用户不存在");
  // The refusal does not take the stored name back; only the flag tells that it is unconfirmed.
  EXPECT_EQ(GlobalData::UserInfo.realName, "赵六");
  EXPECT_FALSE(GlobalData::UserInfo.realNameFlag);
}

TEST_F(NetFlow, AnswersArriveInOrderOfCompletionAndEmptyCallbacksAreFine) {
  // In manual mode a request stays pending until respond() is called for its id, which lets the
  // test choose the order of completion.
  transport().setManual(true);
  std::vector<std::string> order;
  net().checkGameVersion([&](const std::string& a) { order.push_back("version " + a); });
  net().getAdId([&](const std::string& a) { order.push_back("ad " + a); });
  // An empty callback: its answer is delivered below and must simply be dropped, so `order` ends
  // with two entries.
  net().recordadfailure({});
  const auto ids = transport().pendingIds();
  ASSERT_EQ(ids.size(), 3u);
  transport().respond(ids[1], HttpResult::success("B"));
  stepFrames(1);
  // For an HTTP error the callback gets the status line, not the body.
  transport().respond(ids[0], HttpResult::httpError(404, "HTTP/1.1 404 Not Found", "body"));
  transport().respond(ids[2], HttpResult::success("C"));
  stepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"ad B", "version HTTP/1.1 404 Not Found"}));
}

TEST_F(NetFlow, ACallbackThatThrowsDoesNotEscapeTheFrame) {
  transport().enqueue(HttpResult::success(R"({"code":200})"));
  net().checkGameVersion([](const std::string&) { throw std::runtime_error("boom"); });
  EXPECT_NO_THROW(stepFrames(1));
  EXPECT_TRUE(log().contains("boom"));
}

TEST_F(NetFlow, NoPasswordInTheLogOfLoginRegistrationAndPasswordChange) {
  // Different for every call, so a failure names the call that leaked.
  const std::string pw1 = "Login-Secret-1", pw2 = "Register-Secret-2", pw3 = "NewPass-Secret-3";
  // With the request echoed, the secrets pass through the logging of answers as well as that of
  // requests.
  transport().setHandler([&](const engine::HttpRequest& r) {
    // An answer that echoes the request, as a careless server might.
    return HttpResult::success(R"({"code":200,"echo":)" + r.body + "}");
  });
  // The first password also arrives from the host with the app information, a further way into the
  // log.
  host().settings().appInfo = Json::parseObject(R"({"phone":"13800000000","pwd":")" + pw1 + R"("})");
  bridge().inisdk();
  stepFrames(1);
  net().userLogin("13800000000", pw1, [](const std::string&) {});
  net().sendSms("13800000000", ConstValue::SMSCode::REGISTERATION, {});
  net().register_("13800000000", "13800000000", "1234", pw2, "", {});
  net().updatepassword("13800000000", pw3, "1", "1234", {});
  net().realNameAuthentication("钱七", "110101199001015678", {});
  stepFrames(2);
  // These two lines prove that requests are logged at all, user name included; with an empty log
  // the search for secrets below would mean nothing.
  EXPECT_TRUE(log().contains("PostRequestE@@@http://127.0.0.1:8787/clientauth/login"));
  EXPECT_TRUE(log().contains(R"("userName":"13800000000")"));
  const std::string all = log().sink().joined();
  for (const auto& secret : {pw1, pw2, pw3, std::string("110101199001015678")})
    EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

// The whole path over a real socket: the engine's transport against a local server.
class NetOverHttp : public SystemFixture {
 protected:
  // Order matters: the routes are set up first, then the server starts, and its address is copied
  // into both base URLs. The updateversion handler keeps the request for the test, which reads it
  // once the answer has arrived.
  void SetUp() override {
    server_.server().Post("/uploadfast/updateversion", [this](const httplib::Request& req, httplib::Response& res) {
      received_ = req.body;
      contentType_ = req.get_header_value("Content-Type");
      res.set_content(R"({"code":200,"bag":{"version":30,"bagUrl":"http://dl"}})", "application/json");
    });
    // The JSON body carries an "exp" that must not reach the user, because an HTTP error is
    // reduced to its status line.
    server_.server().Post("/clientauth/login", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content(R"({"code":404,"exp":"should not be seen"})", "application/json");
    });
    // Ten megabytes, once with its length declared and once chunked without one.
    server_.server().Post("/gamefast/enterthegame", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"code":200,"pad":")" + std::string(10 << 20, 'x') + "\"}", "application/json");
    });
    server_.server().Post("/advertisementfast/getadapk", [](const httplib::Request&, httplib::Response& res) {
      // Called again and again with the number of bytes sent so far: 160 pieces of 64 KiB make ten
      // MiB, then done() ends the stream. No length is announced, so the client can notice the
      // excess only while reading.
      res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= (10u << 20)) {
          sink.done();
          return true;
        }
        const std::string piece(64 * 1024, offset == 0 ? '{' : ' ');
        return sink.write(piece.data(), piece.size());
      });
    });
    server_.start();
    setTransport(std::make_shared<engine::CurlHttpTransport>());
    GlobalData::userUrl = server_.url();
    GlobalData::gameUrl = server_.url();
  }
  // Frames until the answer arrives (bounded by real time, never by frame count).
  void runUntil(const bool& done) {
    // `done` is a reference, so the loop sees the change made by the callback. A failed ASSERT
    // leaves just this helper, and the calling test goes on with its own checks.
    ASSERT_TRUE(stepUntil([&] { return done; })) << "no answer before the deadline";
  }
  engine::test::LocalHttpServer server_;
  std::string received_, contentType_;
};

TEST_F(NetOverHttp, Answer200) {
  bool done = false;
  std::string answer;
  net().checkGameVersion([&](const std::string& a) {
    answer = a;
    done = true;
  });
  runUntil(done);
  EXPECT_EQ(answer, R"({"code":200,"bag":{"version":30,"bagUrl":"http://dl"}})");
  EXPECT_EQ(received_, R"({"bag":{"apkId":"8002"}})");
  EXPECT_EQ(contentType_, "application/json");
  EXPECT_FALSE(Json::has(NetControl::CheckHttpRes(answer, "未知错误"), "err"));
}

TEST_F(NetOverHttp, Answer404GivesTheStatusLine) {
  bool done = false;
  std::string answer;
  net().userLogin("13800000000", "pw", [&](const std::string& a) {
    answer = a;
    done = true;
  });
  runUntil(done);
  // The status text after the number is left open, so only the start is compared.
  EXPECT_EQ(answer.rfind("HTTP/1.1 404", 0), 0u) << answer;
  EXPECT_EQ(Json::getString(NetControl::CheckHttpRes(answer, "未知错误"), "err"), "未知错误");
}

TEST_F(NetOverHttp, RefusedConnection) {
  // The address is saved while the server runs; after stop() nothing listens there and the
  // connection is refused.
  const std::string url = server_.url();
  server_.stop();
  GlobalData::userUrl = url;
  bool done = false;
  std::string answer;
  net().checkGameVersion([&](const std::string& a) {
    answer = a;
    done = true;
  });
  runUntil(done);
  EXPECT_FALSE(answer.empty());
  // The text is the transport's own message, not JSON from a server, so CheckHttpRes falls back to
  // the default.
  EXPECT_EQ(answer.find("\"code\""), std::string::npos);
  EXPECT_EQ(Json::getString(NetControl::CheckHttpRes(answer, "未知错误"), "err"), "未知错误");
  EXPECT_TRUE(log().contains("PostRequestE@@@ failed"));
}

TEST_F(NetOverHttp, AnswersOverTheSizeLimitEndAsTheCallersDefaultText) {
  using Call = void (*)(NetControl&, HttpCallBack);
  // The two calls reach the two large routes of SetUp. Lambdas without captures convert to the
  // plain function pointer type, so the table needs no std::function.
  const std::pair<const char*, Call> calls[] = {
      {"declared length", [](NetControl& n, HttpCallBack cb) { n.entertheGame("8002", std::move(cb)); }},
      {"chunked", [](NetControl& n, HttpCallBack cb) { n.getAdId(std::move(cb)); }},
  };
  for (const auto& [why, call] : calls) {
    SCOPED_TRACE(why);
    bool done = false;
    std::string answer;
    call(net(), [&](const std::string& a) {
      answer = a;
      done = true;
    });
    runUntil(done);
    // The limit is 1 MiB, about a tenth of what either route sends. Both routes must end with the
    // same text, whether the length was known in advance or not.
    EXPECT_EQ(answer, "answer larger than 1048576 bytes");
    EXPECT_EQ(Json::getString(NetControl::CheckHttpRes(answer, "未知错误"), "err"), "未知错误");
  }
}

}  // namespace
