/*
 * Boots the start screen against a scripted host and canned server answers, then checks which
 * requests it sends, which panels and toasts it shows and which scene it ends in. Host settings
 * and answers are set before boot, because the frames it steps carry the chain from app
 * information through version check to automatic login. Other tests skip that chain and hand an
 * answer text straight to a handler of KivoHome. GlobalData and ConstValue::OtherInfo are static
 * state shared with the code under test, so tests set the parts they depend on, and some loops
 * clear UserInfo between rounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/PanelAccount.h"
#include "account/PanelRealnameA.h"
#include "account/PanelRegister.h"
#include "bridge/AndroidBridge.h"
#include "engine/core/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/Letterbox.h"
#include "net/NetControl.h"
#include "start/KivoHome.h"
#include "start/StartScenes.h"
#include "start/session/EVENT_TYPE.h"
#include "start/session/GlobalData.h"
#include "start/session/OtherInfo.h"
#include "tests/startup/StartupFixture.h"

namespace {



const char* kVersionPath = "/uploadfast/updateversion";
const char* kLoginPath = "/clientauth/login";

// The recorded flag ends up in UserInfo.realNameFlag, which decides together with mIsOpneRealName
// whether the real-name panel stops the player before the game.
engine::JsonObject okLogin(bool recorded) {
  return {{"code", 200},
          {"user", {{"userId", "u-1"}, {"idcardName", "张三"}, {"idcardNumber", "110101199001011234"},
                    {"isIdcardRecorded", recorded}}}};
}

// A null button counts as not shown, and so does an active button under a hidden parent.
bool buttonShown(engine::Button* b) { return b && b->gameObject().activeInHierarchy(); }

// --- the version rule -------------------------------------------------------

struct VersionCase {
  const char* name;
  engine::JsonObject appInfo;  // what the host sends
  std::string answer;    // the version check's answer text
  // Nothing means no login, no update panel and no toast; the buttons stay for a manual login.
  enum Outcome { Nothing, Login, Update, Toast } outcome;
  // Compared exactly, so the empty default makes each case without a text also check that no toast
  // appears.
  std::string toast = "";
};

// gtest finds this by argument-dependent lookup and prints the case name in failures instead of a
// dump of the struct.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class VersionRuleTest : public StartupFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionRuleTest, DecidesBetweenLoginUpdateAndWaiting) {
  const VersionCase& c = GetParam();
  host().settings().appInfo = c.appInfo;
  answerText(kVersionPath, c.answer);
  // Answered in every case, so a login sent by mistake still runs its normal course and is caught
  // by the check on sent requests. The recorded user keeps the real-name panel out of the picture.
  answer(kLoginPath, okLogin(true));
  boot();

  // Must be an ASSERT, since the next line indexes the first request.
  ASSERT_EQ(sent(kVersionPath).size(), 1u);
  EXPECT_EQ(sent(kVersionPath)[0], (engine::JsonObject{{"bag", {{"apkId", "8002"}}}}));
  const bool loggedIn = !sent(kLoginPath).empty();
  EXPECT_EQ(loggedIn, c.outcome == VersionCase::Login);
  EXPECT_EQ(panelOpen("PanelAppUpdate"), c.outcome == VersionCase::Update);
  if (c.outcome == VersionCase::Update) {
    ASSERT_TRUE(GlobalData::DownloadUrl.has_value());
    EXPECT_EQ(*GlobalData::DownloadUrl, "http://dl.example/tm.apk");
  } else {
    // The URL may be stored only for an outdated install: EqualIsCurrent receives a bagUrl too and
    // must still leave this empty.
    EXPECT_FALSE(GlobalData::DownloadUrl.has_value());
  }
  EXPECT_EQ(toastText(), c.toast);
  // Login is left out because an automatic login hides both buttons.
  if (c.outcome != VersionCase::Login) {
    EXPECT_TRUE(buttonShown(home().btnLogin));
    EXPECT_TRUE(buttonShown(home().btnRegister));
  }
}

const engine::JsonObject kCreds = {{"phone", "13800000000"}, {"pwd", "abcd1234"}};
// Starts from a copy of the credentials, so in the version cases a login that does not happen can
// only be due to the version rule, not to a missing phone or password.
engine::JsonObject withVersion(int code) {
  engine::JsonObject j = kCreds;
  j["versionCode"] = code;
  return j;
}
// Takes JSON rather than an int, so that a version of another type can be passed as well. The URL
// must stay the one VersionRuleTest compares with DownloadUrl.
std::string bag(const engine::JsonObject& version) {
  return engine::JsonObject{{"code", 200}, {"bag", {{"version", version}, {"bagUrl", "http://dl.example/tm.apk"}}}}.dump();
}

// The installed version passes when it is at least the server's: 35 against 35 and 40 against 35
// log in, 35 against 36 asks for the update. Without a versionCode the host counts as 30, so 30
// passes and 31 does not. An incomplete bag decides nothing, and an answer that is not JSON gives
// the general error toast. The names become test name suffixes, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, VersionRuleTest,
    ::testing::Values(
        VersionCase{"NoBag", withVersion(35), R"({"code":200})", VersionCase::Nothing},
        VersionCase{"NoBagUrl", withVersion(35), R"({"code":200,"bag":{"version":30}})", VersionCase::Nothing},
        VersionCase{"NoVersion", withVersion(35), R"({"code":200,"bag":{"bagUrl":"http://dl.example/tm.apk"}})",
                    VersionCase::Nothing},
        VersionCase{"BagNotAnObject", withVersion(35), R"({"code":200,"bag":"x"})", VersionCase::Nothing},
        VersionCase{"EqualIsCurrent", withVersion(35), bag(35), VersionCase::Login},
        VersionCase{"NewerInstalled", withVersion(40), bag(35), VersionCase::Login},
        VersionCase{"Outdated", withVersion(35), bag(36), VersionCase::Update},
        VersionCase{"NoHostVersionReadsThirty", kCreds, bag(30), VersionCase::Login},
        VersionCase{"NoHostVersionOutdatedAt31", kCreds, bag(31), VersionCase::Update},
        VersionCase{"ServerRefusal", withVersion(35), R"({"code":500,"exp":"服务器维护中"})", VersionCase::Toast,
                    "服务器维护中"},
        VersionCase{"ServerDown", withVersion(35), "Couldn't connect to server", VersionCase::Toast, "未知错误"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- automatic login ----------------------------------------------------------

class StartupTest : public StartupFixture {};

TEST_F(StartupTest, AutomaticLoginNeedsBothPhoneAndPassword) {
  struct Case {
    engine::JsonObject appInfo;
    bool logsIn;
  };
  const std::vector<Case> cases = {
      {{{"phone", "13800000000"}}, false},
      {{{"pwd", "abcd1234"}}, false},
      {{{"phone", ""}, {"pwd", "abcd1234"}}, false},
      {kCreds, true},
  };
  // None of the cases has a versionCode, so each reads as 30 and passes the check; only the
  // credentials differ.
  answerText(kVersionPath, bag(30));
  answer(kLoginPath, okLogin(true));
  boot(3);
  ASSERT_EQ(sent(kVersionPath).size(), 1u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.appInfo.dump());
    // Clears what the previous round left, so that a phone from one case cannot be completed by
    // the password of the next.
    GlobalData::UserInfo = UserInfo{};
    // The list of sent requests keeps growing over the rounds, so each round is judged by the
    // difference.
    const size_t before = sent(kLoginPath).size();
    host().settings().appInfo = c.appInfo;
    bridge().inisdk();  // the host sends its app information again, the version check follows
    stepFrames(5);
    EXPECT_EQ(sent(kLoginPath).size() - before, c.logsIn ? 1u : 0u);
  }
  // One login in total also shows that the boot before the loop sent none, and it makes the index
  // below valid.
  ASSERT_EQ(sent(kLoginPath).size(), 1u);
  EXPECT_EQ(sent(kLoginPath)[0]["userName"], "13800000000");
}

TEST_F(StartupTest, FailedAutomaticLoginBringsTheButtonsBack) {
  host().settings().appInfo = kCreds;
  answerText(kVersionPath, bag(30));
  answer(kLoginPath, {{"code", 500}, {"exp", "密码错误"}});
  // Frame 1 starts the SDK, 2 brings the app information, 3 the version answer.
  boot(3);
  // The version answer is in and the login is under way, so the buttons are hidden; the refusal
  // arrives within the next two frames.
  EXPECT_FALSE(buttonShown(home().btnLogin));
  EXPECT_FALSE(buttonShown(home().btnRegister));
  stepFrames(2);
  EXPECT_TRUE(buttonShown(home().btnLogin));
  EXPECT_TRUE(buttonShown(home().btnRegister));
  EXPECT_EQ(toastText(), "密码错误");
  EXPECT_EQ(engine().scenes().activeSceneIndex(), StartScenes::kStart);
}

// --- after the login --------------------------------------------------------

TEST_F(StartupTest, RealNameRule) {
  struct Case {
    bool switchOn;
    bool recorded;
    bool panel;
  };
  StartScenes::registerAll(engine());
  // The panel needs both conditions: switch on and user not recorded. Each of the other two rows
  // turns off one of them.
  for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "switch " << c.switchOn << " recorded " << c.recorded);
    ConstValue::OtherInfo::mIsOpneRealName = c.switchOn;
    GlobalData::UserInfo = UserInfo{};
    // The previous round ended in the loading scene, so each round goes back to the start scene
    // first.
    engine().scenes().loadScene(StartScenes::kStart);
    stepFrames(1);
    home().onLoginSuccess(1, {okLogin(c.recorded).dump()});
    stepFrames(1);
    EXPECT_EQ(panelOpen("PanelRealName"), c.panel);
    // An open panel holds the player on the start scene; without it the login goes straight on to
    // loading.
    EXPECT_EQ(engine().scenes().activeSceneIndex(), c.panel ? StartScenes::kStart : StartScenes::kLoading);
    EXPECT_EQ(GlobalData::UserInfo.onlyId.value_or(""), "u-1");
    EXPECT_EQ(GlobalData::UserInfo.realNameFlag, c.recorded);
    if (c.panel) {
      // The real-name panel's success enters the game.
      engine().subsystem<engine::EventBus>().send(ConstValue::EVENT_TYPE::OnRealNameSet, {std::string("{}")});
      stepFrames(1);
      EXPECT_EQ(engine().scenes().activeSceneIndex(), StartScenes::kLoading);
    }
    // Leaves no panel behind that the next round's panelOpen could mistake for its own.
    engine().subsystem<engine::PanelManager>().closeAll();
  }
}

TEST_F(StartupTest, LoginAnswerWithoutUserKeepsTheSessionAndStillChecksRealName) {
  boot(1);
  // Values set by hand stand for an earlier session. An answer with code 200 but no user must not
  // overwrite them, and the false flag kept here is what opens the panel at the end.
  GlobalData::UserInfo.onlyId = "earlier";
  GlobalData::UserInfo.realName = "李四";
  GlobalData::UserInfo.realNameFlag = false;
  home().onLoginSuccess(1, {std::string(R"({"code":200})")});
  stepFrames(1);
  EXPECT_EQ(GlobalData::UserInfo.onlyId.value_or(""), "earlier");
  EXPECT_EQ(GlobalData::UserInfo.realName, "李四");
  EXPECT_TRUE(panelOpen("PanelRealName"));
}

TEST_F(StartupTest, RefusedLoginAnswerIsToastedAndGoesNoFurther) {
  boot(1);
  // Any session data or real-name check would come after the code is looked at, so a refusal shows
  // its exp text and stops there.
  home().onLoginSuccess(1, {std::string(R"({"code":500,"exp":"账号不存在"})")});
  stepFrames(1);
  EXPECT_EQ(toastText(), "账号不存在");
  EXPECT_FALSE(panelOpen("PanelRealName"));
  EXPECT_EQ(engine().scenes().activeSceneIndex(), StartScenes::kStart);
}

TEST_F(StartupTest, SessionExpiredToastOnlyWhenFlagWasSetAtStart) {
  // Must be set before boot, because the flag is looked at when the start screen starts.
  GlobalData::backToLogin = true;
  boot(1);
  EXPECT_EQ(toastText(), "登录失效，请重新登录");
}

TEST_F(StartupTest, NoSessionExpiredToastWhenFlagIsSetLater) {
  boot(1);
  // The screen is already running, so the flag goes unnoticed in these frames: it is not polled.
  GlobalData::backToLogin = true;
  stepFrames(2);
  EXPECT_EQ(toastText(), "");
}

TEST_F(StartupTest, AppInfoHidesTheOverlayAndShowsTheVersion) {
  // No credentials here and no bag in the answer below, so neither a login nor an update panel
  // gets in the way.
  host().settings().appInfo = {{"versionName", "3.0.1"}};
  answerText(kVersionPath, R"({"code":200})");
  StartScenes::registerAll(engine());
  engine().scenes().loadScene(StartScenes::kStart);
  // Consent given: the boot starts the SDK in the first frame, the app information follows.
  stepFrames(1);
  // The app information has not arrived after one frame, so the overlay is still up and the
  // version text empty.
  EXPECT_TRUE(home().objLoading->activeSelf());
  EXPECT_EQ(home().textVersion->text, "");
  EXPECT_FALSE(home().btnTour->gameObject().activeSelf());
  stepFrames(3);
  EXPECT_FALSE(home().objLoading->activeSelf());
  EXPECT_EQ(home().textVersion->text, "版本号：3.0.1");
}

TEST_F(StartupTest, EnterGameAnswerHandsTheConfigurationToTheHostAndLoadsTheNextScene) {
  boot(2);
  // The refusal goes first because it must leave everything as it was: no call to the host and the
  // same scene, from which the accepted answer can then start.
  home().onEnterGame(R"({"code":500,"exp":"游戏维护"})");
  stepFrames(1);
  EXPECT_EQ(toastText(), "游戏维护");
  EXPECT_TRUE(host().openGameUrls().empty());
  EXPECT_EQ(engine().scenes().activeSceneIndex(), StartScenes::kStart);

  home().onEnterGame(R"({"code":200,"kivoGameConfig":{"level":3}})");
  stepFrames(1);
  ASSERT_EQ(host().openGameUrls().size(), 1u);
  // The configuration reaches the host unchanged, nested under params.
  EXPECT_EQ(host().openGameUrls()[0]["params"]["kivoGameConfig"], (engine::JsonObject{{"level", 3}}));
  EXPECT_EQ(engine().scenes().activeSceneIndex(), StartScenes::kLoading);
}

// The start screen goes away in the game and comes back for a logout; a new login enters again.
TEST_F(StartupTest, StartScreenHiddenInTheGameAndReusedAfterALogout) {
  // With the switch off, the unrecorded user passes without the real-name panel.
  ConstValue::OtherInfo::mIsOpneRealName = false;
  boot(1);
  // Kept to show that the same controller survives the scene changes, hidden rather than destroyed
  // and created anew.
  KivoHome* first = &home();
  home().onLoginSuccess(1, {okLogin(false).dump()});
  // The loading scene moves on to the game by itself after some frames. The limit of 120 turns a
  // load that never ends into a failed ASSERT below instead of a hang.
  for (int i = 0; i < 120 && engine().scenes().activeSceneIndex() != StartScenes::kGame; ++i) stepFrames(1);
  ASSERT_EQ(engine().scenes().activeSceneIndex(), StartScenes::kGame);
  EXPECT_EQ(KivoHome::InstanceIn(engine()), first);
  EXPECT_FALSE(first->gameObject().activeSelf());

  first->gameObject().setActive(true);  // what a logout does
  stepFrames(1);
  first->onLoginSuccess(1, {okLogin(false).dump()});
  stepFrames(1);
  EXPECT_EQ(engine().scenes().activeSceneIndex(), StartScenes::kLoading);
}

// After an automatic login the buttons were hidden; whatever brings the start
// screen back, the player can log in again, and a server logout is announced.
TEST_F(StartupTest, TheStartScreenComesBackUsableAfterALogoutFromTheGame) {
  struct Case {
    const char* name;
    bool byServer;  // the server ends the session (code 7777), else the start screen is asked for
    const char* toast;
  } cases[] = {{"server logout", true, "登录失效，请重新登录"}, {"back to the start screen", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConstValue::OtherInfo::mIsOpneRealName = false;
    host().settings().appInfo = kCreds;
    answerText(kVersionPath, bag(30));
    answer(kLoginPath, okLogin(true));
    // Five frames cover the SDK start, the app information, the version answer and the login with
    // its answer, so the buttons are hidden by the time the game loads.
    boot(5);
    for (int i = 0; i < 120 && engine().scenes().activeSceneIndex() != StartScenes::kGame; ++i) stepFrames(1);
    ASSERT_EQ(engine().scenes().activeSceneIndex(), StartScenes::kGame);
    ASSERT_FALSE(home().gameObject().activeSelf());

    if (c.byServer) {
      // The answer has no exp text, yet the toast expected is the session message and not the
      // fallback passed here: code 7777 is handled apart from ordinary errors.
      NetControl::CheckHttpRes(R"({"code":7777})", "未知错误");
    } else {
      engine().subsystem<engine::EventBus>().send(ConstValue::EVENT_TYPE::OnBackToStart);
    }
    stepFrames(1);
    EXPECT_TRUE(home().gameObject().activeInHierarchy());
    // The automatic login had hidden these buttons, so showing the screen again is not enough;
    // they must be brought back as well.
    EXPECT_TRUE(buttonShown(home().btnLogin));
    EXPECT_TRUE(buttonShown(home().btnRegister));
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_FALSE(GlobalData::backToLogin) << "announced once";

    home().btnLogin->click();
    stepFrames(1);
    EXPECT_TRUE(panelOpen("PanelRegister"));
    engine().subsystem<engine::PanelManager>().closeAll();
    // The next round expects an empty toast text, so these frames give this round's toast time to
    // go.
    stepFrames(70);
  }
}

// The common controls, reached from the start screen the way a player does.
TEST_F(StartupTest, TheAccountPanelOfTheStartScreenHoldsTheCommonControls) {
  // Without a bag there is no login and no update panel, so the player stays on the start screen.
  answerText(kVersionPath, R"({"code":200})");
  boot(5);
  GlobalData::UserInfo.realName = "张三";
  GlobalData::UserInfo.idCard = "110101199001011234";
  // Sends a real press and release at the button's centre, converted from canvas to screen
  // coordinates. Unlike click(), this also fails when the button is off its place or covered. The
  // frames afterwards let the input and the resulting panel change take effect.
  auto tap = [&](engine::GameObject& go) {
    const engine::Vec2 at = engine::Letterbox::canvasToScreen(go.getComponent<engine::RectTransform>()->canvasRect().center());
    auto& touch = engine().subsystem<engine::TouchInput>();
    touch.press(at);
    touch.release(at);
    stepFrames(3);
  };
  auto& panels = engine().subsystem<engine::PanelManager>();
  engine::GameObject* account = home().gameObject().findChild("btnAccount");
  ASSERT_NE(account, nullptr);
  tap(*account);
  PanelAccount* p = panels.find<PanelAccount>();
  ASSERT_NE(p, nullptr);

  tap(p->bindObject("btnRealName"));
  PanelRealnameA* verified = panels.find<PanelRealnameA>();
  ASSERT_NE(verified, nullptr);
  EXPECT_EQ(verified->bind<engine::Text>("TextName").text, "张三");
  // The first six and last four characters stay and the rest is starred: 18 characters give 6 + 8
  // stars + 4.
  EXPECT_EQ(verified->bind<engine::Text>("TextID").text, "110101********1234");
  EXPECT_FALSE(p->bind<engine::Button>("btnRealName").isInteractable()) << "a delayed button";
  tap(verified->bindObject("btnSure"));
  EXPECT_EQ(panels.find<PanelRealnameA>(), nullptr);

  // Logging out leaves for the start screen: the panel closes, the credentials stay.
  const std::string phone = GlobalData::UserInfo.mIntentPhone;
  // The account panel is still open below the one just closed, so p is valid here; after this tap
  // it must not be used again.
  tap(p->bindObject("btnLogout"));
  stepFrames(1);
  EXPECT_EQ(panels.find<PanelAccount>(), nullptr);
  EXPECT_TRUE(home().gameObject().activeInHierarchy());
  EXPECT_EQ(GlobalData::UserInfo.realName, "张三");
  EXPECT_EQ(GlobalData::UserInfo.mIntentPhone, phone);

  // The start screen was never destroyed, so its button pointer still holds, while the account
  // panel has to be looked up afresh.
  tap(*account);
  ASSERT_NE(panels.find<PanelAccount>(), nullptr);
  tap(panels.find<PanelAccount>()->bindObject("btnBackHome"));
  stepFrames(1);
  EXPECT_EQ(panels.find<PanelAccount>(), nullptr);
}

TEST_F(StartupTest, LoginAndRegisterButtonsWorkBeforeTheAppInformation) {
  boot(1);  // the SDK was asked to start; its app information is not in yet
  // The overlay is still showing, and the clicks below must work all the same.
  ASSERT_TRUE(home().objLoading->activeSelf());
  auto& pm = engine().subsystem<engine::PanelManager>();
  ASSERT_TRUE(home().btnLogin->click());
  auto* panel = pm.find<PanelRegister>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->mode(), RegisterType::LOGIN);
  // A second press reuses the open panel.
  ASSERT_TRUE(home().btnLogin->click());
  // The count covers every open panel, so a second copy from the second press would show here.
  EXPECT_EQ(pm.openPanels().size(), 1u);
  pm.closeAll();
  stepFrames(1);
  ASSERT_TRUE(home().btnRegister->click());
  // The earlier pointer belongs to the closed panel, so it is replaced before mode() is read.
  panel = pm.find<PanelRegister>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->mode(), RegisterType::REGISTER);
}

// --- consent ---------------------------------------------------------------------

TEST_F(StartupTest, ConsentComesFirstAndIsAskedUntilAccepted) {
  // Wipes the stored consent, so that the boot meets a player who has not agreed yet.
  store().deleteAll();
  host().settings().appInfo = kCreds;
  boot(5);
  EXPECT_TRUE(panelOpen("PanelPersonInfoTip"));
  // Before consent the SDK must not start and no request may leave, even though the host has
  // credentials ready.
  EXPECT_EQ(host().inisdkCalls(), 0);
  EXPECT_TRUE(sent(kVersionPath).empty());

  // Asking again opens the panel again and still answers no.
  EXPECT_FALSE(home().checkAgree());
  auto& pm = engine().subsystem<engine::PanelManager>();
  int accepted = 0;
  for (engine::Panel* panel : pm.openPanels()) {
    if (panel->panelName() != "PanelPersonInfoTip") continue;
    ASSERT_NE(panel->find<engine::Button>("btnSure"), nullptr);
    EXPECT_TRUE(panel->find<engine::Button>("btnSure")->click());
    ++accepted;
  }
  // One panel comes from the boot and one from the checkAgree call above. Both are accepted, yet
  // the SDK start and the version check below must happen only once.
  EXPECT_EQ(accepted, 2);
  stepFrames(5);
  EXPECT_EQ(store().getInt("is_agree_person_key"), 1);
  EXPECT_EQ(host().inisdkCalls(), 1);
  EXPECT_EQ(sent(kVersionPath).size(), 1u);
  EXPECT_FALSE(panelOpen("PanelPersonInfoTip"));
  EXPECT_TRUE(log().contains("用户点击了同意按钮"));

  // From now on, and for a new controller on the same storage, no panel.
  EXPECT_TRUE(home().checkAgree());
  engine().destroy(&home().gameObject());
  // Steps a frame so that the destruction has taken effect before the handlers are counted.
  stepFrames(1);
  auto& bus = engine().subsystem<engine::EventBus>();
  // A handler left on the bus would call into the destroyed controller at the next event.
  for (auto id : {ConstValue::EVENT_TYPE::OnRealNameSet, ConstValue::EVENT_TYPE::OnLoginSuccess,
                  ConstValue::EVENT_TYPE::OnGetAppinfo})
    EXPECT_EQ(bus.handlerCount(id), 0u);
  // The new controller shares only the storage with the old one, so its consent can come from
  // nowhere else.
  KivoHome& again = KivoHome::create(engine());
  EXPECT_TRUE(again.checkAgree());
  EXPECT_FALSE(panelOpen("PanelPersonInfoTip"));
}

// --- the overlay ---------------------------------------------------------------

TEST_F(StartupTest, OverlaySwingsAndTypes) {
  KivoHome& h = KivoHome::create(engine());
  stepFrames(1, 0);  // Start shows the overlay
  ASSERT_NE(h.transStick, nullptr);
  ASSERT_NE(h.textLoading, nullptr);
  EXPECT_TRUE(h.objLoading->activeSelf());
  EXPECT_NEAR(h.transStick->rotationZ(), 20, 1e-3);
  // The stick swings evenly between +20 and -20 degrees at 20 degrees a second, a cycle of 4 s: at
  // 3.1 s it has turned at -20 and come back 1.1 s, so -20 + 22 = 2. The text changes once a
  // second through three forms, a cycle of 3 s, so at 3.1 s it is bare again.
  struct Sample {
    double at;  // seconds after the start
    float angle;
    const char* text;
  };
  // Samples stay clear of the cycle boundaries, where a frame may fall either side.
  const std::vector<Sample> samples = {
      {0.5, 10, "加载中"},   {1.1, -2, "加载中."}, {2.1, -18, "加载中.."}, {3.1, 2, "加载中"},
      {4.1, 18, "加载中."}, {5.1, -2, "加载中.."},
  };
  const double dt = 0.05;
  double t = 0;
  for (const auto& s : samples) {
    // The sum of 0.05 steps can fall just short of a sample time. Without the small margin one
    // more frame would run and turn the stick a further degree, beyond the 0.2 allowed below.
    while (t + 1e-9 < s.at) {
      stepFrames(1, dt);
      t += dt;
    }
    SCOPED_TRACE(s.at);
    EXPECT_NEAR(h.transStick->rotationZ(), s.angle, 0.2);
    EXPECT_EQ(h.textLoading->text, s.text);
  }
  // Showing again starts over from +20 and the bare text.
  h.showLoading();
  // A frame of zero length applies the restart without moving the swing on from its first
  // position.
  stepFrames(1, 0);
  EXPECT_NEAR(h.transStick->rotationZ(), 20, 1e-3);
  EXPECT_EQ(h.textLoading->text, "加载中");
}

}  // namespace
