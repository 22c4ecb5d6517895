/*
 * Scripts the game server for start-up tests. The constructor installs a URL recorder, stores
 * consent and gives the transport a handler that answers from a table of paths; boot then opens
 * the start scene, and the remaining helpers read back requests, toast and panels.
 */
#include "tests/startup/StartupFixture.h"

#include "engine/ui/PanelManager.h"
#include "engine/ui/Text.h"
#include "start/KivoHome.h"
#include "start/StartScenes.h"
#include "start/session/LOCAL_KEY_NAME.h"

namespace {
// The size check comes first because the unsigned subtraction would wrap for a string shorter than
// the tail.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

StartupFixture::StartupFixture() {
  urls = std::make_shared<engine::RecordingUrlOpener>();
  engine().setService<engine::IUrlOpener>(urls);
  store().setInt(ConstValue::LOCAL_KEY_NAME::isAgreePerson, 1);
  // A current install with nothing to download, unless a test says otherwise.
  answerText("/uploadfast/updateversion", R"({"code":200})");
  // The table is searched when a request arrives, so answers set or replaced after construction,
  // even between frames, still take effect.
  transport().setHandler([this](const engine::HttpRequest& r) {
    for (auto& [path, body] : answers_)
      if (endsWith(r.url, path)) return engine::HttpResult::success(body);
    return engine::HttpResult::failure("Couldn't connect to server");
  });
}

std::vector<engine::JsonObject> StartupFixture::sent(const std::string& path) {
  std::vector<engine::JsonObject> out;
  for (auto& r : transport().requests())
    if (endsWith(r.url, path)) out.push_back(engine::Json::parseObject(r.body));
  return out;
}

void StartupFixture::boot(int frames) {
  StartScenes::registerAll(engine());
  engine().scenes().loadScene(StartScenes::kStart);
  stepFrames(frames);
}

KivoHome& StartupFixture::home() {
  KivoHome* h = KivoHome::InstanceIn(engine());
  if (!h) throw std::runtime_error("no start-up controller");
  return *h;
}

// A missing toast, label or text component each gives "", so an empty result does not tell them
// apart.
std::string StartupFixture::toastText() {
  engine::Panel* toast = engine().subsystem<engine::PanelManager>().find("PanelToast");
  if (!toast) return "";
  engine::GameObject* label = toast->findObject("Text");
  auto* t = label ? label->getComponent<engine::Text>() : nullptr;
  return t ? t->text : "";
}

bool StartupFixture::panelOpen(const char* name) { return engine().subsystem<engine::PanelManager>().isOpen(name); }
