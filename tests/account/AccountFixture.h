#pragma once
// A world with the account screens installed: a scripted HTTP transport
// (requests wait until the test answers them), an in-memory protected store,
// a recording browser, and helpers to reach a panel's elements by name.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/PanelToast.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/Text.h"
#include "tests/support/system/SystemFixture.h"

class AccountFixture : public SystemFixture {
 protected:
  AccountFixture() {
    transport().setManual(true);
    engine().setService<engine::IUrlOpener>(browser);
  }

  engine::PanelManager& panels() { return engine().subsystem<engine::PanelManager>(); }

  // The text the toast shows, or "" when no toast is up.
  std::string toastText() {
    PanelToast* t = panels().find<PanelToast>();
    return t ? t->shownText() : std::string();
  }
  bool toastShown() { return panels().find<PanelToast>() != nullptr; }

  static engine::InputField& field(engine::Panel& p, const char* name) { return p.bind<engine::InputField>(name); }
  static engine::Button& button(engine::Panel& p, const char* name) { return p.bind<engine::Button>(name); }
  static engine::Text& label(engine::Panel& p, const char* name) { return p.bind<engine::Text>(name); }
  static bool shown(engine::Panel& p, const char* name) { return p.bindObject(name).activeSelf(); }

  // Requests sent so far whose URL ends with `path`, as parsed bodies.
  std::vector<nlohmann::json> sentTo(const std::string& path) {
    std::vector<nlohmann::json> out;
    for (const auto& r : transport().requests())
      if (r.url.size() >= path.size() && r.url.compare(r.url.size() - path.size(), path.size(), path) == 0)
        out.push_back(nlohmann::json::parse(r.body, nullptr, false));
    return out;
  }
  // Answers the oldest unanswered request with `body` (status 200) and runs a frame.
  void answer(const std::string& body) {
    auto ids = transport().pendingIds();
    ASSERT_FALSE(ids.empty()) << "no request is waiting for an answer";
    transport().respond(ids.front(), engine::HttpResult::success(body));
    stepFrames(1);
  }
  void fail(const std::string& error) {
    auto ids = transport().pendingIds();
    ASSERT_FALSE(ids.empty()) << "no request is waiting for an answer";
    transport().respond(ids.front(), engine::HttpResult::failure(error));
    stepFrames(1);
  }
  size_t waiting() { return transport().pendingIds().size(); }

  std::shared_ptr<engine::RecordingUrlOpener> browser = std::make_shared<engine::RecordingUrlOpener>();
};
