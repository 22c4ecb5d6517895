#pragma once
// The start scene against a scripted game server: the system fixture's host
// (its app information set per test) and a fake transport that answers by
// request path. Consent is given unless a test clears the store.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "tests/support/system/SystemFixture.h"

class KivoHome;

class StartupFixture : public SystemFixture {
 protected:
  StartupFixture();

  // Answer bodies by path ("/uploadfast/updateversion" ...); a path without one fails the request.
  void answer(const std::string& path, const engine::JsonObject& body) { answers_[path] = body.dump(); }
  void answerText(const std::string& path, std::string text) { answers_[path] = std::move(text); }
  // Requests sent to a path, bodies parsed.
  std::vector<engine::JsonObject> sent(const std::string& path);

  // Registers the scenes, opens the start scene and runs `frames` frames.
  void boot(int frames = 10);
  KivoHome& home();
  // The text of the toast on screen, or "" when none shows.
  std::string toastText();
  bool panelOpen(const char* name);

  std::shared_ptr<engine::RecordingUrlOpener> urls;

 private:
  std::map<std::string, std::string> answers_;
};
