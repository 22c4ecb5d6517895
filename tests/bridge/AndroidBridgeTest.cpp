/*
 * Plays the native host's part against the bridge and checks what reaches the global data, the
 * event bus, the ad callback, the request header and the relayed requests. App information is
 * either handed to onGetAppInfo as text or sent by the fixture's host, in which case a frame must
 * be stepped before the event is seen. The values land in static data, so the table test resets it
 * before each row. The header is one object kept by the bridge: some members stay as first built,
 * others are renewed on every call, and the tests therefore copy out what they want to compare.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "bridge/AndroidBridge.h"
#include "engine/events/EventBus.h"
#include "start/session/EVENT_TYPE.h"
#include "start/session/GameInfo.h"
#include "start/session/GlobalData.h"
#include "tests/support/system/SystemFixture.h"

using engine::Json;
using engine::JsonObject;

namespace {

class Bridge : public SystemFixture {
 protected:
  // Takes JSON members without a leading comma and adds one only when there are any: an empty text
  // gives {"methed":"setappparam"}. The spelling "methed" is the key the bridge expects and must
  // be kept.
  JsonObject appInfo(const std::string& extra) {
    return Json::parseObject(R"({"methed":"setappparam")" + (extra.empty() ? "" : "," + extra) + "}");
  }
  engine::EventBus& bus() { return engine().subsystem<engine::EventBus>(); }
};

// One message and the value it must leave behind. The function before may be empty; it plants an
// old value, so that a kept value can be told from a default. The function read runs after the
// message has been handled.
struct AppInfoRow {
  const char* name;
  std::string keys;  // JSON members beside "methed"
  std::function<void()> before;
  std::function<std::string()> read;
  std::string expected;
};

// A member of the right type is stored, one of the wrong type is replaced by a fallback, and a
// missing one leaves the old value. For the version code, 42 gives 42, the text "42" gives 30 even
// though 5 was set before, and no member at all leaves the 5. The fallback for a wrong type can
// differ from the starting value: a null app name gives "KIVO", a missing one leaves "QYX".
TEST_F(Bridge, AppInfoTypeRules) {
  const std::string kToken = "3c6e1f2a-8b4d-47e9-a2c5-d0f9e7b1c3a8";
  auto str = [](auto v) { return std::to_string(v); };
  // Reads SysInfo at the time of the call, so the rows see the state after their message and not
  // the one at the time the table was built.
  auto sys = [] { return GlobalData::SysInfo; };
  const AppInfoRow rows[] = {
      {"token text", R"("deviceToken":"tok-1")", {}, [&] { return sys().Devicetoken(); }, "tok-1"},
      {"token number", R"("deviceToken":5)", [] { GlobalData::SysInfo.setDevicetoken("old"); }, [&] { return sys().Devicetoken(); }, kToken},
      {"token missing", "", [] { GlobalData::SysInfo.setDevicetoken("old"); }, [&] { return sys().Devicetoken(); }, "old"},
      {"version number", R"("versionCode":42)", {}, [&] { return str(sys().Deviceversion()); }, "42"},
      {"version text", R"("versionCode":"42")", [] { GlobalData::SysInfo.setDeviceversion(5); }, [&] { return str(sys().Deviceversion()); }, "30"},
      {"version fraction", R"("versionCode":12.5)", {}, [&] { return str(sys().Deviceversion()); }, "30"},
      {"version huge", R"("versionCode":123456789012345678901234567890)", {}, [&] { return str(sys().Deviceversion()); }, "30"},
      {"version missing", "", [] { GlobalData::SysInfo.setDeviceversion(5); }, [&] { return str(sys().Deviceversion()); }, "5"},
      {"version name", R"("versionName":"3.0.1")", {}, [&] { return sys().Deviceversionname(); }, "3.0.1"},
      {"version name bool", R"("versionName":true)", {}, [&] { return sys().Deviceversionname(); }, "2.1.9"},
      {"app name", R"("appName":"Kivo Game")", {}, [&] { return sys().AppName(); }, "Kivo Game"},
      {"app name null", R"("appName":null)", {}, [&] { return sys().AppName(); }, "KIVO"},
      {"app name missing", "", {}, [&] { return sys().AppName(); }, "QYX"},
      {"mac", R"("mac":"02:00:00:00:00:00")", {}, [&] { return sys().MacAddress(); }, "02:00:00:00:00:00"},
      {"mac object", R"("mac":{"a":1})", [] { GlobalData::SysInfo.setMacAddress("x"); }, [&] { return sys().MacAddress(); }, ""},
      {"phone", R"("phone":"13800000000")", {}, [] { return GlobalData::UserInfo.mIntentPhone; }, "13800000000"},
      {"phone number", R"("phone":13800000000)", [] { GlobalData::UserInfo.mIntentPhone = std::string("x"); }, [] { return GlobalData::UserInfo.mIntentPhone; }, ""},
      {"pwd", R"("pwd":"p4ss")", {}, [] { return GlobalData::UserInfo.mIntentPwd; }, "p4ss"},
      {"device id", R"("smDeviceId":"sm-1")", {}, [] { return GlobalData::smDeviceId; }, "sm-1"},
      {"user url escaped", R"("userUrl":"http:\\/\\/10.0.0.2:9000")", {}, [] { return GlobalData::userUrl; }, "http://10.0.0.2:9000"},
      {"user url number", R"("userUrl":7)", {}, [] { return GlobalData::userUrl; }, "http://127.0.0.1:8787"},
      {"user url malformed", R"("userUrl":"http:\\/\\/h\\x4")", {}, [] { return GlobalData::userUrl; }, "http://127.0.0.1:8787"},
      {"game url", R"("gameUrl":"http://g:1")", {}, [] { return GlobalData::gameUrl; }, "http://g:1"},
      {"game url trailing backslash", R"("gameUrl":"http://g:1\\")", {}, [] { return GlobalData::gameUrl; }, "http://127.0.0.1:8787"},
      {"game id", R"("gameId":"9001")", {}, [] { return ConstValue::GameInfo::mGameId; }, "9001"},
      {"game id number", R"("gameId":9001)", {}, [] { return ConstValue::GameInfo::mGameId; }, ""},
  };
  for (const auto& row : rows) {
    // Clears what the row before has stored; otherwise a row that expects a default could see its
    // neighbour's value.
    GlobalData::resetForTests();
    if (row.before) row.before();
    const JsonObject msg = appInfo(row.keys);
    // A typing mistake in a row's members would make the parse fail. Stopping here keeps that from
    // looking like a broken type rule.
    ASSERT_TRUE(msg.is_object()) << row.name;
    bridge().onGetAppInfo(Json::dump(msg));
    EXPECT_EQ(row.read(), row.expected) << row.name;
  }
}

TEST_F(Bridge, MalformedUrlIsLoggedAndKept) {
  // In the raw literal each pair of backslashes is one after JSON decoding, so the url ends in a
  // single backslash with nothing to escape.
  bridge().onGetAppInfo(R"({"methed":"setappparam","userUrl":"http:\\/\\/h\\"})");
  EXPECT_EQ(GlobalData::userUrl, "http://127.0.0.1:8787");
  EXPECT_TRUE(log().contains("malformed escape"));
}

TEST_F(Bridge, ReviewModeOnOffUnchanged) {
  bridge().onGetAppInfo(Json::dump(appInfo(R"("Developer":"deve")")));
  EXPECT_TRUE(GlobalData::isExamine);
  bridge().onGetAppInfo(Json::dump(appInfo("")));
  EXPECT_TRUE(GlobalData::isExamine);
  bridge().onGetAppInfo(Json::dump(appInfo(R"("Developer":"release")")));
  EXPECT_FALSE(GlobalData::isExamine);
  bridge().onGetAppInfo(Json::dump(appInfo(R"("Developer":"deve")")));
  // A wrong type is not treated like a missing member: the number 1 switches the mode off, while
  // the message without the member left it on.
  bridge().onGetAppInfo(Json::dump(appInfo(R"("Developer":1)")));
  EXPECT_FALSE(GlobalData::isExamine);
}

TEST_F(Bridge, AppInfoIsStoredBeforeTheEventAndLoggedWithoutPassword) {
  std::vector<std::string> seen;
  std::string versionSeenByHandler;
  // The handler copies the version name while the event is running. Reading it after the test
  // would not show whether the data was stored before the event or after it.
  bus().add(ConstValue::EVENT_TYPE::OnGetAppinfo, [&](int, const engine::EventArgs& args) {
    ASSERT_EQ(args.size(), 1u);
    seen.push_back(std::any_cast<std::string>(args[0]));
    versionSeenByHandler = GlobalData::SysInfo.Deviceversionname();
  });
  // Must be set before inisdk, which makes the host send this information.
  host().settings().appInfo =
      Json::parseObject(R"({"versionName":"4.5.6","phone":"13900000000","pwd":"S3cr3t-pw"})");
  bridge().inisdk();
  // The message is delivered on a frame, not inside inisdk, so nothing has been seen until one is
  // stepped.
  stepFrames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(Json::getStringOr(Json::parseObject(seen[0]), "methed", ""), "setappparam");
  EXPECT_EQ(versionSeenByHandler, "4.5.6");
  // The password is stored in full; only the log must go without it. The phone number found in the
  // log shows that the message itself was logged.
  EXPECT_EQ(GlobalData::UserInfo.mIntentPwd, "S3cr3t-pw");
  EXPECT_TRUE(log().contains("onGetAppInfo@@@"));
  EXPECT_TRUE(log().contains("13900000000"));
  EXPECT_FALSE(log().contains("S3cr3t-pw"));
}

TEST_F(Bridge, SecondInisdkRegistersNoSecondListener) {
  int events = 0;
  bus().add(ConstValue::EVENT_TYPE::OnGetAppinfo, [&](int, const engine::EventArgs&) { ++events; });
  bridge().inisdk();
  auto first = bridge().listener;
  bridge().inisdk();
  EXPECT_EQ(bridge().listener, first);
  // The host is called both times although the listener is made once. With a second listener, a
  // message would be delivered twice and the event count would exceed two.
  EXPECT_EQ(host().inisdkCalls(), 2);
  stepFrames(1);
  EXPECT_EQ(events, 2);  // two app-info messages, each delivered once
}

TEST_F(Bridge, BadHostMessagesAreDropped) {
  int events = 0;
  bus().add(ConstValue::EVENT_TYPE::OnGetAppinfo, [&](int, const engine::EventArgs&) { ++events; });
  int rewards = 0;
  bridge().onRewardBack = [&](const JsonObject&) { ++rewards; };
  // Brackets nested 100,000 deep, far more than a parser that recurses without a limit could take
  // on its stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Well formed apart from its depth, and it carries a game id. If only the deep member were
  // skipped, the id would become 66.
  const std::string deepObj = R"({"methed":"setappparam","x":)" + deep + R"(,"gameId":"66"})";
  // A depth of 100 is still accepted, so the limit lies somewhere between this and the text above.
  const std::string nested = std::string(100, '[') + std::string(100, ']');
  const std::string oddObj = R"({"methed":"setappparam","x":)" + nested +
                             R"(,"versionCode":1e300,"y":-99999999999999999999999,"gameId":"77"})";
  const std::string bad[] = {
      "not json", "[1,2,3]", "\"setappparam\"", "{}", R"({"methed":5})", R"({"methed":"somethingElse"})",
      R"({"methed":"setappparam")",  // cut short
      R"({"methed":["setappparam"]})", deep, deepObj,
  };
  for (const auto& text : bad) hostSends(text);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(log().contains("dropped"));

  // Still the starting value, so the message with the deep member was dropped as a whole.
  EXPECT_EQ(ConstValue::GameInfo::mGameId, "8002");

  hostSends(oddObj);  // odd members do not stop the others from being stored
  EXPECT_EQ(events, 1);
  EXPECT_EQ(ConstValue::GameInfo::mGameId, "77");
  // 1e300 does not fit the version code, so the fallback is used, while the game id after it is
  // stored as usual.
  EXPECT_EQ(GlobalData::SysInfo.Deviceversion(), 30);
}

TEST_F(Bridge, RewardBackReachesTheAdFlowWithTheWholeObject) {
  std::vector<JsonObject> got;
  bridge().onRewardBack = [&](const JsonObject& o) { got.push_back(o); };
  hostSends(std::string(R"({"methed":"rewardBack","failType":0,"isClicked":true,"ecpm":12})"));
  ASSERT_EQ(got.size(), 1u);
  // Compared as text, which also shows that no member was lost and that their order was kept.
  EXPECT_EQ(Json::dump(got[0]), R"({"methed":"rewardBack","failType":0,"isClicked":true,"ecpm":12})");
}

TEST_F(Bridge, HeaderKeysAndOrderBeforeAndAfterAppInfoAndLogin) {
  // Before any app information: defaults, and these stay for the process.
  JsonObject& h1 = bridge().getParamHeader();
  // Copied as a string, because the next getParamHeader call writes a new token into the same
  // object.
  const std::string token1 = Json::getStringOr(h1, "token", "");
  // There is no onlyId member at all before login, whereas sessionId and deviceCode are present
  // but empty.
  EXPECT_EQ(Json::dump(h1),
            R"({"deviceToken":"3c6e1f2a-8b4d-47e9-a2c5-d0f9e7b1c3a8","versionCode":30,"versionName":"2.1.9",)"
            R"("appName":"QYX","osType":"ANDROID","mac":"","realName":{"realNameFlag":false,"name":"","idCard":""},)"
            R"("platform":0,"apkId":"8002","deviceCode":"","sessionId":"","token":")" +
                token1 + R"(","timestamp":1767225600000})");
  // The first 13 characters are the part that stays equal within one millisecond, as a later test
  // checks; five more follow.
  EXPECT_EQ(token1.size(), 18u);

  // Changes values of both kinds. The device token, version and real name were fixed when the
  // header was first built and must stay, while the game id, device code, session and platform
  // must come through in the next header.
  bridge().onGetAppInfo(R"({"methed":"setappparam","deviceToken":"dev-2","versionCode":44,"versionName":"9.9",)"
                        R"("smDeviceId":"sm-9","gameId":"8100"})");
  GlobalData::UserInfo.onlyId = "u-1";
  GlobalData::UserInfo.realNameFlag = true;
  GlobalData::UserInfo.realName = "张三";
  GlobalData::UserInfo.sessionId = "s-1";
  GlobalData::UserInfo.platform = 3;
  // Moves the clock from 1767225600000 to 1767225600005, the timestamp expected in the second
  // header.
  wall().advanceMillis(5);
  JsonObject& h2 = bridge().getParamHeader();
  // Both calls return the same object, so callers that hold on to the reference see later changes.
  EXPECT_EQ(&h1, &h2);
  const std::string token2 = Json::getStringOr(h2, "token", "");
  EXPECT_NE(token2, token1);
  // The real name still reads false and empty although it was set above, and onlyId now stands
  // directly before platform.
  EXPECT_EQ(Json::dump(h2),
            R"({"deviceToken":"3c6e1f2a-8b4d-47e9-a2c5-d0f9e7b1c3a8","versionCode":30,"versionName":"2.1.9",)"
            R"("appName":"QYX","osType":"ANDROID","mac":"","realName":{"realNameFlag":false,"name":"","idCard":""},)"
            R"("onlyId":"u-1","platform":3,"apkId":"8100","deviceCode":"sm-9","sessionId":"s-1","token":")" +
                token2 + R"(","timestamp":1767225600005})");
  // onlyId is kept once set.
  GlobalData::UserInfo.onlyId = "u-2";
  EXPECT_EQ(Json::getStringOr(bridge().getParamHeader(), "onlyId", ""), "u-1");
}

// The counterpart to the test above: here the header is built for the first time after login, so
// it takes the new device values and the real name. The position of onlyId differs too; it now
// comes before realName.
TEST_F(Bridge, HeaderBuiltAfterLoginCarriesTheRealNameRecord) {
  bridge().onGetAppInfo(R"({"methed":"setappparam","deviceToken":"dev-2","versionCode":44,"appName":"A","mac":"m"})");
  GlobalData::UserInfo.onlyId = "u-7";
  GlobalData::UserInfo.realNameFlag = true;
  GlobalData::UserInfo.realName = "李四";
  GlobalData::UserInfo.idCard = "110101199001011234";
  const JsonObject& h = bridge().getParamHeader();
  const std::string text = Json::dump(h);
  // Cut before platform, since the members after it include the token, which changes with each
  // call.
  EXPECT_EQ(text.substr(0, text.find(R"(,"platform")")),
            R"({"deviceToken":"dev-2","versionCode":44,"versionName":"2.1.9","appName":"A","osType":"ANDROID",)"
            R"("mac":"m","onlyId":"u-7","realName":{"realNameFlag":true,"name":"李四","idCard":"110101199001011234"})");
  EXPECT_FALSE(log().contains("110101199001011234"));
}

TEST_F(Bridge, HeaderTokensDifferWithinOneMillisecond) {
  const std::string a = Json::getStringOr(bridge().getParamHeader(), "token", "");
  const std::string b = Json::getStringOr(bridge().getParamHeader(), "token", "");
  // The fixture's clock does not move between the two calls, so the leading 13 characters agree
  // and the rest has to make the tokens differ.
  EXPECT_EQ(a.substr(0, 13), b.substr(0, 13));
  EXPECT_NE(a, b);
}

TEST_F(Bridge, OpenGameUrlWithAndWithoutConfig) {
  bridge().addListener();
  GlobalData::userUrl = "http://u";
  GlobalData::gameUrl = "http://g";
  bridge().openGameUrl(Json::parseObject(R"({"code":200,"kivoGameConfig":{"level":3,"name":"x"}})"));
  bridge().openGameUrl(Json::parseObject(R"({"code":200})"));
  ASSERT_EQ(host().openGameUrls().size(), 2u);

  const JsonObject& first = host().openGameUrls()[0];
  EXPECT_EQ(Json::dump(first["params"]["kivoGameConfig"]), R"({"level":3,"name":"x"})");
  const JsonObject& pp = first["params"]["publicParams"];
  EXPECT_EQ(Json::dump(pp["server"]), R"({"user":"http://u","game":"http://g"})");
  EXPECT_EQ(pp["isGuide"], false);
  EXPECT_EQ(pp["guideNum"], -1);
  // Lookups by key say nothing about order, so the text that went to the host is checked as well:
  // publicParams first, and within it the server block after the header's own members.
  const std::string text = host().messagesFromGame()[0];
  EXPECT_EQ(text.rfind(R"({"methed":"OpenGameUrl","params":{"publicParams":{"deviceToken":)", 0), 0u) << text;
  EXPECT_NE(text.find(R"(,"server":{"user":"http://u","game":"http://g"},"isGuide":false,"guideNum":-1},"kivoGameConfig":)"),
            std::string::npos)
      << text;

  // A reply without a configuration is handed over as an empty object, so the member is present
  // either way.
  EXPECT_EQ(Json::dump(host().openGameUrls()[1]["params"]["kivoGameConfig"]), "{}");
  // The shared header keeps what the hand-over added.
  const JsonObject& header = bridge().getParamHeader();
  EXPECT_TRUE(Json::has(header, "server"));
  EXPECT_EQ(header["isGuide"], false);
  EXPECT_EQ(header["guideNum"], -1);
}

TEST_F(Bridge, RelaysEncodersAndMissingHost) {
  // Two different addresses, so the recorded requests show which relay used which one.
  host().settings().appInfo = Json::parseObject(R"({"userUrl":"http://relay","gameUrl":"http://relay-g"})");
  transport().setHandler([](const engine::HttpRequest&) { return engine::HttpResult::success(R"({"code":200})"); });
  const JsonObject body = Json::parseObject(R"({"a":1})");
  EXPECT_EQ(bridge().requestByPostAndEntryGame("/p", body), R"({"code":200})");
  bridge().requestByPostAndEntryUser("/q", body);
  ASSERT_EQ(transport().requests().size(), 2u);
  EXPECT_EQ(transport().requests()[0].url, "http://relay-g/p");
  const JsonObject relayed = Json::parseObject(transport().requests()[0].body);
  EXPECT_EQ(Json::dump(relayed["body"]), R"({"a":1})");
  EXPECT_EQ(relayed["header"]["osType"], "ANDROID");
  // Checks the raw text for the order, with the body ahead of the header.
  EXPECT_EQ(transport().requests()[0].body.rfind(R"({"body":{"a":1},"header":{)", 0), 0u);
  EXPECT_EQ(transport().requests()[1].url, "http://relay/q");

  // The space becomes %20 and the slash %2F; the Chinese character is three bytes in UTF-8, hence
  // the three escapes E4, B8 and AD.
  EXPECT_EQ(bridge().encodeURIComponentU("a b/中"), "a%20b%2F%E4%B8%AD");
  EXPECT_EQ(bridge().getEntryDataAndEncodeUrl("x").rfind("data=", 0), 0u);

  // Comes last, since the checks above need a host. From here on a call must leave a line in the
  // log and return, and encoding gives an empty text.
  engine().setService<engine::IHostRuntime>(nullptr);
  bridge().callNativce("{}");
  EXPECT_EQ(bridge().encodeURIComponentU("a b"), "");
  EXPECT_TRUE(log().contains("no native host"));
}

}  // namespace
