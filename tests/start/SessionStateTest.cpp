/*
 * Pins down the session state shared by the whole program: its initial values, the fallbacks of
 * the SysInfo getters, and the parsing of the publisher settings. GlobalData and ConstValue hold
 * static data, so a change made in one place is seen everywhere until resetForTests puts the
 * initial values back. SysInfo mixes class-wide and per-object values, which is why the table test
 * resets before each row. The settings tests use plain TEST, as parsing needs no engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "start/session/GameInfo.h"
#include "start/session/GlobalData.h"
#include "start/session/OtherInfo.h"
#include "start/session/PublisherSettings.h"
#include "tests/support/system/SystemFixture.h"

namespace {

class SessionState : public SystemFixture {};

TEST_F(SessionState, InitialValues) {
  const SysInfo& s = GlobalData::SysInfo;
  EXPECT_EQ(s.Devicetoken(), "3c6e1f2a-8b4d-47e9-a2c5-d0f9e7b1c3a8");
  EXPECT_EQ(s.Deviceversion(), 30);
  EXPECT_EQ(s.Deviceversionname(), "2.1.9");
  // The initial name differs from the fallback: clearing the name gives KIVO, as the table below
  // shows, not QYX.
  EXPECT_EQ(s.AppName(), "QYX");
  EXPECT_EQ(s.OsType(), "ANDROID");
  EXPECT_EQ(s.MacAddress(), "");
  EXPECT_EQ(s.AppType(), 0);

  EXPECT_EQ(GlobalData::userUrl, "http://127.0.0.1:8787");
  EXPECT_EQ(GlobalData::gameUrl, "http://127.0.0.1:8787");
  EXPECT_FALSE(GlobalData::urlXY.empty());
  EXPECT_FALSE(GlobalData::urlYS.empty());
  // An empty optional stands for not set, which differs from a header or address that is set but
  // empty.
  EXPECT_FALSE(GlobalData::HttpHeader.has_value());
  EXPECT_FALSE(GlobalData::DownloadUrl.has_value());
  EXPECT_FALSE(GlobalData::backToLogin);
  EXPECT_FALSE(GlobalData::isExamine);
  EXPECT_EQ(GlobalData::SmsTimer, 0);
  EXPECT_EQ(ConstValue::GameInfo::mGameId, "8002");
  EXPECT_TRUE(ConstValue::OtherInfo::mIsOpneRealName);
  EXPECT_EQ(ConstValue::OtherInfo::smsTime, 60);
  EXPECT_FALSE(GlobalData::UserInfo.onlyId.has_value());
  EXPECT_EQ(GlobalData::UserInfo.platform, 0);
}

// One row of the table: a setter call, the getter to read afterwards and the expected result.
// Numbers are turned into text so that string and integer properties fit the same row type.
struct Fallback {
  const char* name;
  std::function<void(SysInfo&)> set;
  std::function<std::string(const SysInfo&)> get;
  std::string expected;
};

TEST_F(SessionState, PropertyFallbacks) {
  const std::string token = "3c6e1f2a-8b4d-47e9-a2c5-d0f9e7b1c3a8";
  // The rows capture this helper by reference, so it must outlive them; both live until the end of
  // the test.
  auto str = [](int v) { return std::to_string(v); };
  // Only a missing string falls back: an empty token stays empty. A version of 0 or below reads as
  // 30 while 1 is kept, and a negative app type reads as 0. The OS type reads ANDROID whatever was
  // set.
  const Fallback rows[] = {
      {"token none", [](SysInfo& s) { s.setDevicetoken(std::nullopt); }, [](const SysInfo& s) { return s.Devicetoken(); }, token},
      {"token set", [](SysInfo& s) { s.setDevicetoken("abc"); }, [](const SysInfo& s) { return s.Devicetoken(); }, "abc"},
      {"token empty", [](SysInfo& s) { s.setDevicetoken(""); }, [](const SysInfo& s) { return s.Devicetoken(); }, ""},
      {"version 0", [](SysInfo& s) { s.setDeviceversion(0); }, [&](const SysInfo& s) { return str(s.Deviceversion()); }, "30"},
      {"version -5", [](SysInfo& s) { s.setDeviceversion(-5); }, [&](const SysInfo& s) { return str(s.Deviceversion()); }, "30"},
      {"version 1", [](SysInfo& s) { s.setDeviceversion(1); }, [&](const SysInfo& s) { return str(s.Deviceversion()); }, "1"},
      {"version name none", [](SysInfo& s) { s.setDeviceversionname(std::nullopt); }, [](const SysInfo& s) { return s.Deviceversionname(); }, "2.1.9"},
      {"version name set", [](SysInfo& s) { s.setDeviceversionname("3.0"); }, [](const SysInfo& s) { return s.Deviceversionname(); }, "3.0"},
      {"app name none", [](SysInfo& s) { s.setAppName(std::nullopt); }, [](const SysInfo& s) { return s.AppName(); }, "KIVO"},
      {"app name set", [](SysInfo& s) { s.setAppName("Game"); }, [](const SysInfo& s) { return s.AppName(); }, "Game"},
      {"os type set", [](SysInfo& s) { s.setOsType("IOS"); }, [](const SysInfo& s) { return s.OsType(); }, "ANDROID"},
      {"os type none", [](SysInfo& s) { s.setOsType(std::nullopt); }, [](const SysInfo& s) { return s.OsType(); }, "ANDROID"},
      {"mac none", [](SysInfo& s) { s.setMacAddress(std::nullopt); }, [](const SysInfo& s) { return s.MacAddress(); }, ""},
      {"mac set", [](SysInfo& s) { s.setMacAddress("aa:bb"); }, [](const SysInfo& s) { return s.MacAddress(); }, "aa:bb"},
      {"app type 0", [](SysInfo& s) { s.setAppType(0); }, [&](const SysInfo& s) { return str(s.AppType()); }, "0"},
      {"app type -3", [](SysInfo& s) { s.setAppType(-3); }, [&](const SysInfo& s) { return str(s.AppType()); }, "0"},
      {"app type 7", [](SysInfo& s) { s.setAppType(7); }, [&](const SysInfo& s) { return str(s.AppType()); }, "7"},
  };
  for (const auto& row : rows) {
    // Class-wide values would otherwise carry over from the row before, and a result could come
    // from an earlier setter.
    GlobalData::resetForTests();
    row.set(GlobalData::SysInfo);
    EXPECT_EQ(row.get(GlobalData::SysInfo), row.expected) << row.name;
  }
}

// Writes through one SysInfo object and reads through another. App name, version name, MAC address
// and app type are shared by the class, while device token and version code belong to the object.
// A local SysInfo is therefore no scratch copy: setting its app name changes the global one too.
TEST_F(SessionState, ClassWideValuesAreSharedInstanceValuesAreNot) {
  SysInfo other;
  other.setAppName("Shared");
  other.setDeviceversionname("9.9");
  other.setMacAddress("m");
  other.setAppType(4);
  other.setDevicetoken("mine");
  other.setDeviceversion(77);
  const SysInfo& s = GlobalData::SysInfo;
  EXPECT_EQ(s.AppName(), "Shared");
  EXPECT_EQ(s.Deviceversionname(), "9.9");
  EXPECT_EQ(s.MacAddress(), "m");
  EXPECT_EQ(s.AppType(), 4);
  // Still the initial token, although the other object now holds its own.
  EXPECT_EQ(s.Devicetoken(), "3c6e1f2a-8b4d-47e9-a2c5-d0f9e7b1c3a8");
  EXPECT_EQ(s.Deviceversion(), 30);
}

TEST_F(SessionState, ResetRestoresEverything) {
  // A cleared name would read as KIVO, so the QYX expected below proves that reset restores the
  // stored value rather than merely clearing it.
  GlobalData::SysInfo.setAppName(std::nullopt);
  GlobalData::UserInfo.userName = "13800000000";
  GlobalData::userUrl = "http://elsewhere";
  GlobalData::backToLogin = true;
  GlobalData::HttpHeader = nlohmann::ordered_json::object();
  // The reset has to reach the ConstValue statics as well, not just the members of GlobalData.
  ConstValue::GameInfo::mGameId = "9";
  GlobalData::resetForTests();
  EXPECT_EQ(GlobalData::SysInfo.AppName(), "QYX");
  EXPECT_EQ(GlobalData::UserInfo.GetUserName(), "");
  EXPECT_EQ(GlobalData::userUrl, "http://127.0.0.1:8787");
  EXPECT_FALSE(GlobalData::backToLogin);
  EXPECT_FALSE(GlobalData::HttpHeader.has_value());
  EXPECT_EQ(ConstValue::GameInfo::mGameId, "8002");
}

TEST(PublisherSettingsFile, ShippedFileIsValid) {
  std::string error;
  auto s = PublisherSettings::loadFile(PublisherSettings::defaultPath(), &error);
  // Stops here if loading failed, because the lines below dereference the result; the error text
  // tells why.
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->serverBaseUrl, "http://127.0.0.1:8787");
  EXPECT_GT(s->connectTimeoutMs, 0);
  EXPECT_GT(s->totalTimeoutMs, 0);
}

TEST(PublisherSettingsFile, BadFilesNameTheProblem) {
  // Holds the five keys that are enough for a valid file. maxAnswerBytes and storePageUrl may be
  // left out, but the last two bad rows show that they are checked when present.
  const std::string good =
      R"({"serverBaseUrl":"http://a","userAgreementUrl":"http://b","privacyPolicyUrl":"http://c",)"
      R"("connectTimeoutMs":1,"totalTimeoutMs":2})";
  std::string error;
  // This baseline gives the bad rows their meaning: most of them are the same document with one
  // fault put in.
  ASSERT_TRUE(PublisherSettings::parse(good, "client.json", &error)) << error;

  // Pairs a document with text its error must contain. A needle with quotes inside asks for the
  // key name as printed in quotes. An array is valid JSON but gets the same message as text that
  // does not parse, because the top level must be an object.
  const std::pair<std::string, std::string> bad[] = {
      {"not json", "not a JSON object"},
      {"[1,2]", "not a JSON object"},
      {R"({"userAgreementUrl":"http://b"})", "\"serverBaseUrl\""},
      {R"({"serverBaseUrl":5,"userAgreementUrl":"http://b"})", "\"serverBaseUrl\""},
      {R"({"serverBaseUrl":"http://a","userAgreementUrl":"http://b","privacyPolicyUrl":"http://c",)"
       R"("connectTimeoutMs":"1","totalTimeoutMs":2})",
       "\"connectTimeoutMs\""},
      {R"({"serverBaseUrl":"http://a","userAgreementUrl":"http://b","privacyPolicyUrl":"http://c",)"
       R"("connectTimeoutMs":1,"totalTimeoutMs":-2})",
       "\"totalTimeoutMs\""},
      {R"({"serverBaseUrl":"http://a","userAgreementUrl":"http://b","privacyPolicyUrl":"http://c",)"
       R"("connectTimeoutMs":1,"totalTimeoutMs":2,"maxAnswerBytes":0})",
       "\"maxAnswerBytes\""},
      {R"({"serverBaseUrl":"http://a","userAgreementUrl":"http://b","privacyPolicyUrl":"http://c",)"
       R"("connectTimeoutMs":1,"totalTimeoutMs":2,"storePageUrl":7})",
       "\"storePageUrl\""},
  };
  for (const auto& [text, needle] : bad) {
    // Without clearing, the message of an earlier row could satisfy the checks of this one.
    error.clear();
    EXPECT_FALSE(PublisherSettings::parse(text, "client.json", &error)) << text;
    // The label passed to parse must show up in the message, so a reader learns which file is at
    // fault.
    EXPECT_NE(error.find("client.json"), std::string::npos) << error;
    EXPECT_NE(error.find(needle), std::string::npos) << error;
  }
  error.clear();
  // A file that cannot be opened is reported the same way, through an empty result and an error
  // with the full path.
  EXPECT_FALSE(PublisherSettings::loadFile("/nonexistent/client.json", &error));
  EXPECT_NE(error.find("/nonexistent/client.json"), std::string::npos);
}

}  // namespace
