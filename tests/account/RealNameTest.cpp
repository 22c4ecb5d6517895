/*
 * Drives the real-name form, the panel that shows a verified name, and the consent panel through
 * their own buttons. Requests go to the fixture's scripted transport and wait there until answer
 * or fail settles the oldest one, so a test decides when each result arrives. Results are read
 * from the toast, from whether the panel is still open, and from the events collected on the bus.
 */
#include "account/PanelPersonInfoTip.h"
#include "account/PanelRealName.h"
#include "account/PanelRealnameA.h"
#include "engine/events/EventBus.h"
#include "start/session/EVENT_TYPE.h"
#include "start/session/GlobalData.h"
#include "tests/account/AccountFixture.h"

namespace {

class RealNameTest : public AccountFixture {
 protected:
  // Subscribes before a test opens its panel, so no announcement is missed.
  RealNameTest() {
    engine().subsystem<engine::EventBus>().add(ConstValue::EVENT_TYPE::OnRealNameSet,
                                               [this](int, const engine::EventArgs& args) {
                                                 // The event's first argument must be a std::string;
                                                 // any_cast throws on another type.
                                                 events.push_back(std::any_cast<std::string>(args.at(0)));
                                               });
  }
  PanelRealName& open() {
    PanelRealName* p = panels().open<PanelRealName>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  std::vector<std::string> events;
};

TEST_F(RealNameTest, EmptyFieldsAreRefusedNameFirstAndNothingIsSent) {
  PanelRealName& p = open();
  // With both fields empty the name is asked for first, and a filled number doesn't change that.
  // The number's message appears only once a name is there.
  const struct {
    const char* name;
    const char* id;
    const char* toast;
  } cases[] = {{"", "", "请输入姓名"}, {"", "110101199003078888", "请输入姓名"}, {"张三", "", "请输入身份证号"}};
  for (const auto& c : cases) {
    field(p, "InputFieldName").setText(c.name);
    field(p, "InputFieldID").setText(c.id);
    button(p, "ButtonSure").click();
    EXPECT_EQ(toastText(), c.toast);
  }
  EXPECT_EQ(transport().requests().size(), 0u);
}

TEST_F(RealNameTest, TypedNameAndNumberAreSentWholeForTheServerToJudge) {
  PanelRealName& p = open();
  const std::string name = "阿卜杜热合曼·买买提艾力·吐尔逊巴克·艾尔肯江";  // 23 characters
  // 18 characters plus a 6-character tail: a field limited to the usual length would cut it and
  // fail the comparison below.
  const std::string id = "11010519491231002X-extra";
  field(p, "InputFieldName").typeText(name);
  field(p, "InputFieldID").typeText(id);
  EXPECT_EQ(field(p, "InputFieldName").text(), name);
  EXPECT_EQ(field(p, "InputFieldID").text(), id);
  button(p, "ButtonSure").click();
  ASSERT_EQ(transport().requests().size(), 1u);
  const auto body = engine::Json::parseObject(transport().requests()[0].body);
  // Searches the whole body, so this test depends on the full number being sent and not on its
  // key.
  EXPECT_NE(body.dump().find(id), std::string::npos) << body.dump();
}

TEST_F(RealNameTest, ARefusalKeepsThePanelAndALaterSuccessAnnouncesAndCloses) {
  GlobalData::UserInfo.userName = "13800000000";
  PanelRealName& p = open();
  field(p, "InputFieldName").setText("张三");
  field(p, "InputFieldID").setText("12345");
  button(p, "ButtonSure").click();
  const auto bodies = sentTo("/clientauth/clientUserRealName");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["idcardName"], "张三");
  EXPECT_EQ(bodies[0]["idcardNumber"], "12345");
  // The toast repeats the server's "exp" text, whereas the transport failure further down gives
  // the fixed retry text.
  answer(R"({"code":500,"exp":"身份证号码有误"})");
  EXPECT_EQ(toastText(), "身份证号码有误");
  EXPECT_TRUE(panels().isOpen(PanelRealName::Name));
  EXPECT_EQ(field(p, "InputFieldID").text(), "12345") << "the fields stay as they were";
  EXPECT_TRUE(events.empty());

  // No in-flight guard: two presses send two requests.
  field(p, "InputFieldID").setText("110101199003078888");
  button(p, "ButtonSure").click();
  button(p, "ButtonSure").click();
  EXPECT_EQ(waiting(), 2u);
  // Settles the first of the two waiting requests. The panel has to outlive this failure, because
  // the success of the second one is what closes it.
  fail("Connection refused");
  EXPECT_EQ(toastText(), "请重试");
  const std::string ok = R"({"code":200})";
  answer(ok);
  // Listeners get the answer body unchanged, and exactly once despite the two presses.
  EXPECT_EQ(events, std::vector<std::string>{ok});
  EXPECT_FALSE(panels().isOpen(PanelRealName::Name));
  EXPECT_FALSE(log().contains("110101199003078888")) << "the identity number never reaches the log";
}

TEST_F(RealNameTest, VerifiedPanelMasksTheNumber) {
  // The first 6 characters stay, the next 8 become stars and the rest stay. 18 characters give 6 +
  // 8 + 4, 14 give 6 + 8 with nothing left over, and 20 leave a tail of 6. Below 14 the pattern
  // doesn't fit, so 13 characters become 13 stars. The empty number comes last, which also shows
  // that no earlier mask lingers in the label.
  const struct {
    const char* id;
    const char* shown;
  } cases[] = {
      {"110101199003078888", "110101********8888"},
      {"11010119900307", "110101********"},
      {"1101011990030", "*************"},
      {"1", "*"},
      {"11010119900307888X12", "110101********888X12"},
      {"", "未实名"},  // left as the layout has it
  };
  for (const auto& c : cases) {
    GlobalData::UserInfo.realName = "李四";
    GlobalData::UserInfo.idCard = c.id;
    PanelRealnameA* p = panels().open<PanelRealnameA>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(label(*p, "TextName").text, "李四");
    EXPECT_EQ(label(*p, "TextID").text, c.shown) << c.id;
    button(*p, "btnSure").click();
    EXPECT_FALSE(panels().isOpen(PanelRealnameA::Name));
  }
  // Opened once more because the loop closed each panel with its button.
  PanelRealnameA* p = panels().open<PanelRealnameA>();
  button(*p, "mask").click();
  EXPECT_FALSE(panels().isOpen(PanelRealnameA::Name)) << "the backdrop closes it too";
}

class ConsentTest : public AccountFixture {};

TEST_F(ConsentTest, RejectOnlyRepeatsTheToastAndAcceptCallsBackAndCloses) {
  auto data = std::make_shared<PanelPersonInfoTipData>();
  std::vector<bool> answers;
  data->cb = [&](bool yes) { answers.push_back(yes); };
  PanelPersonInfoTip* p = panels().open<PanelPersonInfoTip>(data);
  ASSERT_NE(p, nullptr);
  // Two rounds show that a refusal can be repeated and leaves the panel usable.
  for (int i = 0; i < 2; ++i) {
    button(*p, "btnReject").click();
    EXPECT_EQ(toastText(), "必须同意才可使用应用");
    EXPECT_TRUE(panels().isOpen(PanelPersonInfoTip::Name));
  }
  // A refusal isn't reported as false; the callback hears nothing until the player accepts.
  EXPECT_TRUE(answers.empty());
  button(*p, "btnSure").click();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(panels().isOpen(PanelPersonInfoTip::Name));
}

TEST_F(ConsentTest, AcceptWithoutCallbackJustClosesAndLinksOpenTheDocuments) {
  // Set directly on the session, without applySettings, so the links must read the current values.
  GlobalData::urlXY = "https://example.test/xy.html";
  GlobalData::urlYS = "https://example.test/ys.html";
  // Opened without data, so there is no callback for the accept button to call.
  PanelPersonInfoTip* p = panels().open<PanelPersonInfoTip>();
  ASSERT_NE(p, nullptr);
  button(*p, "ButtonXY").click();
  button(*p, "ButtonYS").click();
  // Compares the whole list, so the order and the number of opened pages count too.
  EXPECT_EQ(browser->opened(), (std::vector<std::string>{"https://example.test/xy.html", "https://example.test/ys.html"}));
  EXPECT_TRUE(panels().isOpen(PanelPersonInfoTip::Name));
  button(*p, "btnSure").click();
  EXPECT_FALSE(panels().isOpen(PanelPersonInfoTip::Name));
}

}  // namespace
