/*
 * Checks what the publisher services set up in the fixture's engine and what the device keys
 * store. Installing the services leaves one bridge and one sender that survive scene loads, and
 * copies addresses from the settings into GlobalData. DeviceKeys reaches its stores through the
 * engine's services, so a test changes its surroundings by replacing a service, first with a
 * failing store and then with none.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "bridge/AndroidBridge.h"
#include "engine/storage/IProtectedStore.h"
#include "net/NetControl.h"
#include "start/PublisherServices.h"
#include "start/session/DeviceKeys.h"
#include "start/session/GlobalData.h"
#include "tests/support/system/SystemFixture.h"

namespace {

class PublisherServices : public SystemFixture {};

TEST_F(PublisherServices, OneBridgeAndOneSenderKeptAcrossSceneLoads) {
  AndroidBridge* bridge = AndroidBridge::InstanceIn(engine());
  NetControl* net = NetControl::InstanceIn(engine());
  ASSERT_NE(bridge, nullptr);
  ASSERT_NE(net, nullptr);
  // Both objects exist by now, so this call has to reuse them; the counts below would be 2 if it
  // added its own.
  installPublisherServices(engine(), GlobalData::settings());
  EXPECT_EQ(engine().findObjectsOfType<AndroidBridge>().size(), 1u);
  EXPECT_EQ(engine().findObjectsOfType<NetControl>().size(), 1u);

  engine().scenes().addScene(0, "A", [](engine::Engine& e) { e.createObject("a"); });
  engine().scenes().addScene(1, "B", [](engine::Engine& e) { e.createObject("b"); });
  engine().scenes().loadScene(0);
  stepFrames(1);
  engine().scenes().loadScene(1);
  stepFrames(2);
  // Compares with the pointer taken before the loads, since a non-null result alone would also
  // accept a newly made bridge.
  EXPECT_EQ(AndroidBridge::InstanceIn(engine()), bridge);
  EXPECT_EQ(NetControl::InstanceIn(engine()), net);
}

TEST_F(PublisherServices, SettingsGiveTheInitialUrls) {
  PublisherSettings s = GlobalData::settings();
  s.serverBaseUrl = "http://10.1.1.1:9999";
  s.userAgreementUrl = "http://p/ua";
  s.privacyPolicyUrl = "http://p/pp";
  installPublisherServices(engine(), s);
  // The one base address fills both userUrl and gameUrl.
  EXPECT_EQ(GlobalData::userUrl, "http://10.1.1.1:9999");
  EXPECT_EQ(GlobalData::gameUrl, "http://10.1.1.1:9999");
  EXPECT_EQ(GlobalData::urlXY, "http://p/ua");
  EXPECT_EQ(GlobalData::urlYS, "http://p/pp");
}

// Throws on read and write, which shows that DeviceKeys catches storage errors itself instead of
// passing them to its callers.
class FailingProtectedStore final : public engine::IProtectedStore {
 public:
  std::optional<std::string> read(std::string_view) const override { throw engine::StorageError("disk gone"); }
  void write(std::string_view, std::string_view) override { throw engine::StorageError("disk gone"); }
  void erase(std::string_view) override {}
};

TEST_F(PublisherServices, DeviceKeys) {
  // A flag that was never written reads as 0.
  EXPECT_EQ(DeviceKeys::readAgreePerson(), 0);
  DeviceKeys::writeAgreePerson(1);
  EXPECT_EQ(store().getInt("is_agree_person_key"), 1);
  EXPECT_EQ(DeviceKeys::readAgreePerson(), 1);

  EXPECT_EQ(DeviceKeys::readAccountPwd(), "");
  DeviceKeys::writeAccountPwd("13800000000", "pw\"quote");
  // The pair is kept as JSON, so a quote inside the password has to come back escaped or the text
  // would no longer parse.
  EXPECT_EQ(DeviceKeys::readAccountPwd(), R"({"mIntentPhone":"13800000000","mIntentPwd":"pw\"quote"})");
  // The account must not land in the ordinary key-value store, where the agreement flag above is
  // kept.
  EXPECT_FALSE(store().hasKey("account_pwd"));

  // A failing store is reported, never thrown, and the password stays out of the log.
  engine().setService<engine::IProtectedStore>(std::make_shared<FailingProtectedStore>());
  EXPECT_NO_THROW(DeviceKeys::writeAccountPwd("13800000000", "Secret-9"));
  EXPECT_EQ(DeviceKeys::readAccountPwd(), "");
  EXPECT_TRUE(log().contains("disk gone"));
  EXPECT_FALSE(log().contains("Secret-9"));

  // With both services removed, reads fall back to the same values as for missing keys, and the
  // write must return without a store to write to.
  engine().setService<engine::IProtectedStore>(nullptr);
  engine().setService<engine::IKeyValueStore>(nullptr);
  EXPECT_EQ(DeviceKeys::readAccountPwd(), "");
  EXPECT_EQ(DeviceKeys::readAgreePerson(), 0);
  DeviceKeys::writeAgreePerson(1);
  EXPECT_TRUE(log().contains("no protected store"));
}

}  // namespace
