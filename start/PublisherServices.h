#pragma once
// Wires the publisher layer into an engine. The app's setup (and the system
// test fixture) calls it once, after the engine's platform services are set
// (IHostRuntime, IHttpTransport, IKeyValueStore, IProtectedStore) and the
// ServicePump is attached:
//   - the session takes its settings (base URLs, policy pages, time-outs);
//   - the persistent AndroidBridge and NetControl objects are created (kept
//     across scene loads);
//   - the account panels and the layout behaviours are registered (PanelCatalogue);
//   - the start screen listens for EVENT_TYPE::OnBackToStart (StartScreen).
// Nothing is sent to the host yet: AndroidBridge::inisdk() starts the host's
// SDK once consent is given. A missing service is logged, and the calls that
// need it are skipped at run time.
#include "start/session/PublisherSettings.h"

namespace engine {
class Engine;
}

void installPublisherServices(engine::Engine& engine, const PublisherSettings& settings);
