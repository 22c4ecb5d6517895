/*
 * Brings the bot from the start screen into the game scene by accepting the consent panel, logging
 * in or registering a made-up account, and filling in the real-name form. Update reads the current
 * step from the scene and the top panel, watches toasts for refusals and the clock for the step's
 * time limit, and then lets AutoplayPolicy choose a press that Act carries out. Because the step
 * is read and not counted, a logout leads back through the same path. configure has to run before
 * the first Update, since it makes the account. The first failure stops the bot and asks the
 * engine to quit.
 */
#include "app/AutoStarter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "account/PanelPersonInfoTip.h"
#include "account/PanelRealName.h"
#include "account/PanelRegister.h"
#include "account/PanelToast.h"
#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/Text.h"
#include "start/KivoHome.h"
#include "start/PanelAppUpdate.h"
#include "start/StartScenes.h"
#include "start/session/GlobalData.h"
#include "start/session/TextTip.h"

namespace {

// Counts root itself as inside. It keeps the bot to the panel in front, where another panel may
// have a button of the same name.
bool within(const engine::GameObject& go, const engine::GameObject& root) {
  for (const engine::Transform* t = &go.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// Toasts that tell of progress rather than a refusal.
bool goodNews(const std::string& text) {
  using Tip = ConstValue::TextTip;
  // Whole texts are compared, and any other toast counts as a refusal. A new harmless message has
  // to be added here, or it uses up one of the allowed refusals.
  return text == Tip::registerSuccess || text == Tip::getSmsCodeSuccess || text == Tip::changePwdSuccess ||
         text == Tip::logoutPassive;
}

std::string fieldText(const engine::Panel& panel, const char* name) {
  // A missing field reads as empty, so the form around it does not count as filled.
  const engine::GameObject* go = panel.findObject(name);
  const auto* field = go ? go->getComponent<engine::InputField>() : nullptr;
  return field ? field->text() : std::string();
}

// As a keyboard would: focus, clear, type, leave.
void type(engine::Panel& panel, const char* name, const std::string& text) {
  engine::GameObject* go = panel.findObject(name);
  auto* field = go ? go->getComponent<engine::InputField>() : nullptr;
  // Text that is already right is left alone, so filling the same form again does not type it a
  // second time.
  if (!field || field->text() == text) return;
  field->setFocused(true);
  field->setText("");
  field->typeText(text);
  field->setFocused(false);
}

}  // namespace

// The draws come from rng in the order the code makes them, so with the same build a seed gives
// the same accounts. Adding or moving a draw changes the account of every seed.
AutoStarter::Account AutoStarter::MakeAccount(std::mt19937_64& rng) {
  const auto digit = [&rng](int lo, int hi) { return static_cast<char>('0' + std::uniform_int_distribution<int>(lo, hi)(rng)); };
  Account a;
  // A 1, a digit from 3 to 9 and nine more digits make the 11 digits of a mainland mobile number.
  a.name = "1";
  a.name += digit(3, 9);
  while (a.name.size() < 11) a.name += digit(0, 9);
  static constexpr char kLetters[] = "abcdefghijkmnpqrstuvwxyz23456789";
  // The distribution includes both ends and sizeof counts the closing zero: 32 characters give a
  // sizeof of 33 and a last index of 31.
  std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof kLetters) - 2);
  for (int i = 0; i < 12; ++i) a.password += kLetters[letter(rng)];
  static const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄"};
  static const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "强", "磊", "洋", "艳", "军"};
  a.idName = kSurnames[std::uniform_int_distribution<int>(0, 7)(rng)];
  a.idName += kGiven[std::uniform_int_distribution<int>(0, 9)(rng)];
  a.idName += kGiven[std::uniform_int_distribution<int>(0, 9)(rng)];
  // A Beijing district, a birthday in 1970-1999, a sequence, and the ISO 7064 MOD 11-2 check digit.
  // The field takes digits only, so numbers whose check character would be "X" are drawn again.
  static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static constexpr char kCheck[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
  for (;;) {
    // Six digits of district, eight of birthday and three of sequence make 17, and the 18th byte
    // holds the closing zero. Days stop at 28, so the date exists in every month.
    char body[18];
    std::snprintf(body, sizeof body, "110105%04d%02d%02d%03d", std::uniform_int_distribution<int>(1970, 1999)(rng),
                  std::uniform_int_distribution<int>(1, 12)(rng), std::uniform_int_distribution<int>(1, 28)(rng),
                  std::uniform_int_distribution<int>(0, 999)(rng));
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += (body[i] - '0') * kWeights[i];
    // A weighted sum of 122 leaves 1 when divided by 11 and takes the check digit 0. A remainder
    // of 2 would give X, so the loop draws a new number.
    if (kCheck[sum % 11] == 'X') continue;
    a.idNumber = std::string(body, 17) + kCheck[sum % 11];
    return a;
  }
}

std::string AutoStarter::CodeInOutbox(const std::string& outbox, const std::string& phone) {
  // Lines like "2026-12-23 15:40:00 SMS to 13800138000 [REGISTERATION]: code 483920 (valid 300 s)".
  const std::string key = "SMS to " + phone + " [REGISTERATION]: code ";
  std::string code;
  std::istringstream in(outbox);
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(key);
    if (at == std::string::npos) continue;
    std::string digits;
    for (size_t i = at + key.size(); i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) digits += line[i];
    // A later match replaces an earlier one, so the newest code wins. A line that breaks off
    // before its digits changes nothing.
    if (!digits.empty()) code = digits;
  }
  return code;
}

std::mt19937_64 AutoStarter::RngFor(long long seed) {
  // Apart from the engine's random source, so the game's draws are the same with or without the start.
  if (seed >= 0) return std::mt19937_64(static_cast<uint64_t>(seed) ^ 0x5eed'acc0'0000'0000ULL);
  // Without a seed, two draws from the system's random source are joined into one 64-bit seed, so
  // runs get different accounts.
  std::random_device device;
  return std::mt19937_64((static_cast<uint64_t>(device()) << 32) | device());
}

void AutoStarter::configure(long long seed, std::string outboxPath, bool paceFrames, double stepSeconds) {
  stepSeconds_ = stepSeconds;
  // The generator is kept, because a refused registration draws its next account from it.
  rng_ = RngFor(seed);
  account_ = MakeAccount(rng_);
  outboxPath_ = std::move(outboxPath);
  pace_ = paceFrames;
}

// Wall time limits the steps, because simulated time can run much faster than the server answers.
// The steady clock is not disturbed by changes to the system time.
double AutoStarter::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
}

const char* AutoStarter::StepText(Step s) {
  switch (s) {
    case Step::AppInfo: return "waiting for the host's app information";
    case Step::Consent: return "accepting the consent panel";
    case Step::Account: return "checking the version and logging in or registering";
    case Step::RealName: return "passing real-name verification";
    case Step::Loading: return "loading the game scene";
    case Step::Game: return "playing";
  }
  return "?";
}

engine::Panel* AutoStarter::TopPanel() const {
  auto* panels = engine().findSubsystem<engine::PanelManager>();
  if (!panels) return nullptr;
  // The list is searched from its end for the first shown panel. Toasts are passed over, because
  // one lying over a form would otherwise hide the form from the bot.
  const std::vector<engine::Panel*> open = panels->openPanels();
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if ((*it)->isShown() && (*it)->panelName() != PanelToast::Name) return *it;
  return nullptr;
}

AutoStarter::Step AutoStarter::StepNow() const {
  const int scene = engine().scenes().activeSceneIndex();
  // A logout shows the start screen over the game scene.
  const KivoHome* home = KivoHome::InstanceIn(engine());
  if (scene == StartScenes::kGame && !(home && home->gameObject().activeInHierarchy())) return Step::Game;
  if (scene == StartScenes::kLoading) return Step::Loading;
  if (const engine::Panel* top = TopPanel()) {
    if (top->panelName() == PanelPersonInfoTip::Name) return Step::Consent;
    if (top->panelName() == PanelRealName::Name) return Step::RealName;
    return Step::Account;
  }
  // With no panel open, an active loading object means that the app information is still awaited.
  // Otherwise the bare start screen belongs to the account step.
  if (home && home->objLoading && home->objLoading->activeInHierarchy()) return Step::AppInfo;
  return Step::Account;
}

AutoplayPolicy::Screen AutoStarter::LookAtScreen(engine::Panel* top) const {
  AutoplayPolicy::Screen s;
  const KivoHome* home = KivoHome::InstanceIn(engine());
  const engine::GameObject* root = top ? &top->gameObject() : home ? &home->gameObject() : nullptr;
  // Without a panel the start screen itself is read, but not before the account step. Until then
  // the policy gets an empty screen with nothing to press.
  if (!root || (!top && StepNow() != Step::Account)) return s;
  s.startPanel = top ? top->panelName() : "KivoHome";
  for (engine::Button* b : engine().findObjectsOfType<engine::Button>())
    if (b->isInteractable() && b->gameObject().activeInHierarchy() && within(b->gameObject(), *root))
      s.pressable.push_back(b->gameObject().name());
  if (!top) return s;
  if (s.startPanel == PanelRealName::Name) {
    s.formFilled = !fieldText(*top, "InputFieldName").empty() && !fieldText(*top, "InputFieldID").empty();
  } else if (auto* reg = dynamic_cast<PanelRegister*>(top)) {
    s.requestOpen = reg->registering() || reg->logining() || reg->changing();
    // Modes other than REGISTER are handled as the login form, with a phone number and a password
    // to fill.
    s.loginForm = reg->mode() != RegisterType::REGISTER;
    const bool phone = !fieldText(*top, "InputFieldPhone").empty(), pwd = !fieldText(*top, "InputFieldPwd").empty();
    if (s.loginForm) {
      s.formFilled = phone && pwd;
      s.loginRefused = loginRefused_;
    } else {
      // After a refusal account_ is a new one, and the comparison then shows that the form still
      // holds the old number.
      s.nameTyped = fieldText(*top, "InputFieldPhone") == account_.name;
      s.formFilled = phone && pwd && !fieldText(*top, "InputFieldPwd1").empty() &&
                     !fieldText(*top, "InputFieldCode").empty();
      s.codeAsked = codeAsked_;
      const std::string code = codeAsked_ ? ReadOutboxCode() : std::string();
      // A code counts as arrived while the field holds something else. Once it is typed in, it no
      // longer asks for another fill.
      s.codeArrived = !code.empty() && fieldText(*top, "InputFieldCode") != code;
      // The code button counts down after a request; until then it does nothing.
      const engine::GameObject* label = top->findObject("TextCode");
      const auto* text = label ? label->getComponent<engine::Text>() : nullptr;
      if (text && text->text != ConstValue::TextTip::getSmsCode)
        s.pressable.erase(std::remove(s.pressable.begin(), s.pressable.end(), "btnCode"), s.pressable.end());
    }
  }
  return s;
}

std::string AutoStarter::ReadOutboxCode() const { return CodeInOutboxFile(outboxPath_, outboxFrom_, account_.name); }

std::string AutoStarter::CodeInOutboxFile(const std::string& path, std::uintmax_t from, const std::string& phone) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // The offset is the file's size at the moment the code was asked for: with 500 bytes then,
  // reading starts at byte 500.
  in.seekg(static_cast<std::streamoff>(from));
  // Only the lines written since the code was asked for matter; a bounded read
  // keeps a wrong path (a device, a huge file) from eating memory.
  constexpr std::streamsize kMaxRead = 64 * 1024;
  std::string text(static_cast<size_t>(kMaxRead), '\0');
  in.read(text.data(), kMaxRead);
  // Reading fewer bytes than asked for puts the stream into a failed state, but gcount still tells
  // how many arrived. Cutting to that length removes the zero padding.
  text.resize(static_cast<size_t>(in.gcount()));
  return CodeInOutbox(text, phone);
}

void AutoStarter::Fill(engine::Panel& panel) {
  if (panel.panelName() == PanelRealName::Name) {
    type(panel, "InputFieldName", account_.idName);
    type(panel, "InputFieldID", account_.idNumber);
    return;
  }
  // A different number means a fresh form or a new account. A code belongs to the number it was
  // sent to, so the code field is emptied and the code has to be asked for again.
  if (fieldText(panel, "InputFieldPhone") != account_.name) {
    engine::logInfo("autoplay: registering the account {}", account_.name);
    type(panel, "InputFieldPhone", account_.name);
    type(panel, "InputFieldCode", "");
    codeAsked_ = false;
  }
  type(panel, "InputFieldPwd", account_.password);
  type(panel, "InputFieldPwd1", account_.password);
  // Before a code was asked for, or while it is on its way, the field is left as it is; a later
  // fill adds the code.
  if (codeAsked_)
    if (const std::string code = ReadOutboxCode(); !code.empty()) type(panel, "InputFieldCode", code);
}

void AutoStarter::Act(engine::Panel* top, const AutoplayPolicy::ScreenAction& a) {
  const KivoHome* home = KivoHome::InstanceIn(engine());
  engine::GameObject* root = top ? &top->gameObject() : home ? &home->gameObject() : nullptr;
  if (!root) return;
  if (a.press == AutoplayPolicy::Press::Fill) {
    if (top) Fill(*top);
    return;
  }
  if (a.press != AutoplayPolicy::Press::Button) return;
  // The size is taken before the click below, so that the line written for this request lies
  // behind the mark. An outbox that does not exist yet gives 0 and is read from its start.
  if (a.button == "btnCode") {
    std::error_code ec;
    const auto size = std::filesystem::file_size(outboxPath_, ec);
    outboxFrom_ = ec ? 0 : size;
    codeAsked_ = true;
  }
  if (top && top->panelName() == PanelRegister::Name && a.button == "btnSure") {
    auto* reg = dynamic_cast<PanelRegister*>(top);
    // Remembered for the line printed on entering the game, which tells a registration from a
    // login.
    registered_ = reg && reg->mode() == RegisterType::REGISTER;
  }
  for (engine::Button* b : engine().findObjectsOfType<engine::Button>())
    if (b->gameObject().name() == a.button && within(b->gameObject(), *root) && b->click()) {
      // From here on, a toast on the bare start screen may answer the bot's own press, so
      // OnRefusal no longer takes it for a failed version check.
      if (!top) pressedOnHome_ = true;
      return;
    }
}

void AutoStarter::Fail(const std::string& why) {
  // The first reason is kept, because later ones tend to be its consequences. runApp reads it
  // after the loop and ends with exit code 1.
  if (!failure_.empty()) return;
  failure_ = why;
  engine::logError("autoplay: {}", why);
  engine().quit();
}

// Decides between giving up and another try. A failed version check or too many refusals end the
// run; otherwise the account or the login flag is changed, so that the next look at the screen
// leads to a different choice.
void AutoStarter::OnRefusal(const std::string& text) {
  lastRefusal_ = text;
  const std::string server = GlobalData::userUrl.empty() ? "the server" : GlobalData::userUrl;
  // Nothing was pressed and no automatic login ran: the version check failed, and the start
  // screen offers no retry (nor a way to play offline).
  if (step_ == Step::Account && !pressedOnHome_ && !sawAutoLogin_ && !TopPanel()) {
    Fail("the version check against " + server + " failed (is it running and reachable?): " + text);
    return;
  }
  if (++refusals_ >= kMaxRefusals) {
    Fail("refused " + std::to_string(refusals_) + " times while " + StepText(step_) + " against " + server +
         "; last: " + text);
    return;
  }
  // A refusal shows that the server still answers, so the next try gets the step's full time
  // again.
  stepStartedWall_ = WallSeconds();
  if (auto* reg = dynamic_cast<PanelRegister*>(TopPanel()); reg && reg->mode() == RegisterType::REGISTER) {
    // A name taken already or a code refused: the next try registers another account.
    account_ = MakeAccount(rng_);
    // A code asked for with the old number is of no use to the new account. Fill will find the old
    // number in the form and type the new data over it.
    codeAsked_ = false;
  } else if (step_ == Step::Account) {
    // A refused login (the automatic one or the form's, which closes either way): the saved account
    // is unknown here (a server started afresh, say), so the next try registers one.
    loginRefused_ = true;
  }
}

void AutoStarter::WatchToast() {
  auto* panels = engine().findSubsystem<engine::PanelManager>();
  const auto* toast = panels ? panels->find<PanelToast>() : nullptr;
  const std::string text = toast && toast->isShown() ? toast->shownText() : std::string();
  // A toast stays up for many frames, so just a change of text counts. A hidden toast reads as
  // empty, which lets the same message count again when it comes back.
  if (text == lastToast_) return;
  lastToast_ = text;
  if (!text.empty() && !goodNews(text)) OnRefusal(text);
}

void AutoStarter::Update() {
  if (!failure_.empty()) return;
  const Step now = StepNow();
  if (now != step_) {
    if (now == Step::Game) {
      std::printf("autoplay: in the game scene after %.1f simulated s (%.2f wall s), %s %s\n",
                  engine().clock().unscaledTime(), WallSeconds(), registered_ ? "registered" : "logged in as",
                  GlobalData::UserInfo.userName.c_str());
      std::fflush(stdout);
      // The counts start afresh, so refusals from this start do not weigh on a login after a later
      // logout.
      refusals_ = 0;
      loginRefused_ = false;
    }
    // Looks at the step being left, so it has to come before step_ is overwritten.
    if (step_ == Step::Game) pressedOnHome_ = sawAutoLogin_ = false;  // the start screen is back (a logout)
    step_ = now;
    stepStartedWall_ = WallSeconds();
  }
  if (step_ == Step::Game) return;
  // At full speed a round trip to the server would pass as many simulated seconds; a little
  // sleep per frame keeps the start near real time (at most ~16 times faster).
  if (pace_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (engine::Panel* update = TopPanel(); update && update->panelName() == PanelAppUpdate::Name) {
    Fail("the server asks for a newer version of the game (" + GlobalData::DownloadUrl.value_or("no address") +
         "); the bot cannot update it");
    return;
  }
  // An automatic login with the account the host handed over hides the account buttons meanwhile.
  if (const KivoHome* home = KivoHome::InstanceIn(engine());
      step_ == Step::Account && !TopPanel() && home && home->btnLogin && !home->btnLogin->gameObject().activeSelf())
    sawAutoLogin_ = true;
  WatchToast();
  // WatchToast may just have ended the start; without this check the bot would press once more
  // after its failure.
  if (!failure_.empty()) return;
  // With a limit of 45 s, a step begun at wall second 10 fails once second 55 has passed, unless a
  // refusal restarted its time.
  if (WallSeconds() - stepStartedWall_ > stepSeconds_) {
    std::string why = std::string(StepText(step_)) + " took longer than " + fmt::format("{:g}", stepSeconds_) + " s";
    // A code that was asked for but cannot be found often means a wrong outbox path, so the
    // message names the path and the option.
    if (step_ == Step::Account && codeAsked_ && ReadOutboxCode().empty())
      why += "; no registration code for " + account_.name + " appeared in " + outboxPath_ +
             " (pass the development server's outbox with --sms-outbox)";
    if (!lastRefusal_.empty()) why += "; last message: " + lastRefusal_;
    Fail(why);
    return;
  }
  wait_ -= engine().clock().unscaledDeltaTime();
  if (wait_ > 0) return;
  wait_ = kPauseSeconds;
  engine::Panel* top = TopPanel();
  // The screen is read again for each press, so a panel that opened or closed during the pause is
  // taken into account.
  Act(top, AutoplayPolicy::ChooseOnScreen(LookAtScreen(top)));
}
