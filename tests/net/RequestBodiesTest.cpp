/*
 * Pins down what NetControl sends: the address, the exact JSON text and the header of each
 * request. The fixture sets two different base URLs and a manual transport, so requests are
 * recorded and stay unanswered. One table covers the calls with their usual arguments; the tests
 * after it change the game id, the ad arguments and the base URL to show when each value is read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/json/Json.h"
#include "net/NetControl.h"
#include "start/session/GameInfo.h"
#include "start/session/GlobalData.h"
#include "start/session/SMSCode.h"
#include "tests/support/system/SystemFixture.h"

using engine::Json;

namespace {

class RequestBodies : public SystemFixture {
 protected:
  void SetUp() override {
    // The two hosts differ, so a request sent to the wrong service shows in its URL.
    GlobalData::userUrl = "http://user.test";
    GlobalData::gameUrl = "http://game.test";
    // Requests stay pending, which is why the callbacks here can be empty.
    transport().setManual(true);
  }
};

// One call with the URL and body it must produce; the name marks the row in failure messages.
struct BodyRow {
  const char* name;
  std::function<void(NetControl&)> send;
  std::string url;
  std::string body;
};

TEST_F(RequestBodies, EveryRequestOnTheWire) {
  // The keys stand in another order than in the expected body, which shows that the body is built
  // key by key and not copied from the arguments.
  auto showArgs = Json::parseObject(R"({"ecpm":0,"isClicked":true,"ranCode":"","adUpId":"ad-1"})");
  auto rewardArgs =
      Json::parseObject(R"({"adUpId":"ad-1","species":500,"ecpm":12,"lotteryTicket":0,"deductTimes":true})");
  // Bodies are compared as text, so the order of keys is part of the expectation. The register row
  // passes a second phone number and "inv", and neither appears in the body. The reward row splits
  // its arguments between kivoGameConfig and kivoBonus and sends the game id twice.
  const BodyRow rows[] = {
      {"version", [](NetControl& n) { n.checkGameVersion({}); }, "http://user.test/uploadfast/updateversion",
       R"({"bag":{"apkId":"8002"}})"},
      {"login", [](NetControl& n) { n.userLogin("13800000000", "pw-1", {}); }, "http://user.test/clientauth/login",
       R"({"userName":"13800000000","password":"pw-1","loginType":"password"})"},
      {"sms register", [](NetControl& n) { n.sendSms("13800000000", ConstValue::SMSCode::REGISTERATION, {}); },
       "http://user.test/clientauth/sendMsgCode", R"({"username":"13800000000","codeType":"REGISTERATION"})"},
      {"sms reset", [](NetControl& n) { n.sendSms("13800000000", ConstValue::SMSCode::RESET_PASSWORD, {}); },
       "http://user.test/clientauth/sendMsgCode", R"({"username":"13800000000","codeType":"RESET_PASSWORD"})"},
      {"register", [](NetControl& n) { n.register_("13800000000", "13900000000", "1234", "pw-2", "inv", {}); },
       "http://user.test/clientauth/clientRegister",
       R"({"userName":"13800000000","password":"pw-2","smsCode":"1234"})"},
      {"password", [](NetControl& n) { n.updatepassword("13800000000", "pw-3", "1", "5678", {}); },
       "http://user.test/clientauth/updatePass",
       R"({"username":"13800000000","newPass":"pw-3","passwordUpdateType":"1","smsCode":"5678"})"},
      {"real name",
       [](NetControl& n) {
         // The user name is no argument of this call; it is taken from the global user record, so
         // the row fills that first.
         GlobalData::UserInfo.userName = "13800000000";
         n.realNameAuthentication("王五", "110101199001011234", {});
       },
       "http://user.test/clientauth/clientUserRealName",
       R"({"idcardName":"王五","idcardNumber":"110101199001011234","username":"13800000000"})"},
      {"enter", [](NetControl& n) { n.entertheGame("8002", {}); }, "http://game.test/gamefast/enterthegame",
       R"({"kivoGame":{"gameId":"8002"}})"},
      {"ad id", [](NetControl& n) { n.getAdId({}); }, "http://game.test/advertisementfast/getadapk",
       R"({"advertisement":{"gameId":"8002"}})"},
      {"ad failure", [](NetControl& n) { n.recordadfailure({}); }, "http://game.test/advertisementfast/recordadfailure",
       R"({"advertisement":{"gameId":"8002"}})"},
      {"show reward", [&](NetControl& n) { n.showReward(showArgs, {}); }, "http://game.test/rewardfast/showrewardapk",
       R"({"kivoGameConfig":{"isClicked":true,"gameId":"8002","ecpm":0,"ranCode":"","adUpId":"ad-1"}})"},
      {"get reward", [&](NetControl& n) { n.getReward(rewardArgs, {}); }, "http://game.test/rewardfast/getreward",
       R"({"kivoGameConfig":{"deductTimes":true,"gameId":"8002","ecpm":12,"adUpId":"ad-1"},)"
       R"("kivoBonus":{"species":500,"lotteryTicket":0},"kivoGame":{"gameId":"8002"}})"},
  };
  for (const auto& row : rows) {
    // Counted before the call, so that a call which sends nothing or sends twice fails here
    // instead of being compared with the wrong request.
    const size_t before = transport().requests().size();
    row.send(net());
    ASSERT_EQ(transport().requests().size(), before + 1) << row.name;
    const engine::HttpRequest& r = transport().requests().back();
    EXPECT_EQ(r.url, row.url) << row.name;
    EXPECT_EQ(r.body, row.body) << row.name;
    // Exactly one header, so an addition to the requests has to be made here as well.
    ASSERT_EQ(r.headers.size(), 1u) << row.name;
    EXPECT_EQ(r.headers[0].first, "Content-Type");
    EXPECT_EQ(r.headers[0].second, "application/json");
  }
}

TEST_F(RequestBodies, GameIdFollowsTheAppInformation) {
  // A changed id must reach later requests at once, so it may not be copied when NetControl is
  // built.
  ConstValue::GameInfo::mGameId = "9100";
  net().checkGameVersion({});
  net().getAdId({});
  net().getReward(Json::parseObject(R"({"deductTimes":false,"ecpm":0,"adUpId":"a","species":1,"lotteryTicket":0})"),
                  {});
  const auto& reqs = transport().requests();
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_EQ(reqs[0].body, R"({"bag":{"apkId":"9100"}})");
  EXPECT_EQ(reqs[1].body, R"({"advertisement":{"gameId":"9100"}})");
  // Only the parts with the id are searched for; the full body is covered by the table above. The
  // id must be right in both places.
  EXPECT_NE(reqs[2].body.find(R"("kivoGameConfig":{"deductTimes":false,"gameId":"9100")"), std::string::npos);
  EXPECT_NE(reqs[2].body.find(R"("kivoGame":{"gameId":"9100"})"), std::string::npos);
}

TEST_F(RequestBodies, AdArgumentsAreCoercedAndMissingOnesDefaulted) {
  // ecpm 12.5 from the host reads as 0; absent keys send their defaults.
  net().showReward(Json::parseObject(R"({"ecpm":12.5,"isClicked":"yes"})"), {});
  // Wrong types do not stop the request: the text "yes" reads as false and 12.5 as 0, while the
  // absent keys are sent as empty strings. The log then names an absent key.
  EXPECT_EQ(transport().requests().back().body,
            R"({"kivoGameConfig":{"isClicked":false,"gameId":"8002","ecpm":0,"ranCode":"","adUpId":""}})");
  EXPECT_TRUE(log().contains("has no \"ranCode\""));
}

TEST_F(RequestBodies, BaseUrlIsReadWhenTheRequestStarts) {
  // The second call must use the new address while the first, still pending, keeps the one it
  // started with.
  net().checkGameVersion({});
  GlobalData::userUrl = "http://later.test";
  net().checkGameVersion({});
  EXPECT_EQ(transport().requests()[0].url, "http://user.test/uploadfast/updateversion");
  EXPECT_EQ(transport().requests()[1].url, "http://later.test/uploadfast/updateversion");
}

}  // namespace
