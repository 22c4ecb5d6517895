/*
 * Ties each name used in layouts to code that adds the matching behaviour, then registers the
 * panel classes with the panel manager.
 */
#include "account/PanelCatalogue.h"

#include "account/AccountButton.h"
#include "account/Backhomebtn.h"
#include "account/DelayBtn.h"
#include "account/LogoutBtn.h"
#include "account/PanelAccount.h"
#include "account/PanelPersonInfoTip.h"
#include "account/PanelRealName.h"
#include "account/PanelRealnameA.h"
#include "account/PanelRegister.h"
#include "account/PanelToast.h"
#include "account/RealnameButton.h"
#include "engine/core/Engine.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PanelManager.h"

namespace {
// B must have a constant Name and be a component type; the name becomes the loader's key, so it
// has to match the text in the layouts.
template <class B>
void registerBehaviour(engine::LayoutLoader& loader) {
  loader.registerBehaviour(B::Name, [](engine::GameObject& go) { go.addComponent<B>(); });
}
}  // namespace

void PanelCatalogue::install(engine::Engine& engine) {
  auto& loader = engine.subsystem<engine::LayoutLoader>();
  registerBehaviour<DelayBtn>(loader);
  registerBehaviour<Backhomebtn>(loader);
  registerBehaviour<LogoutBtn>(loader);
  registerBehaviour<RealnameButton>(loader);
  registerBehaviour<AccountButton>(loader);

  auto& panels = engine.subsystem<engine::PanelManager>();
  // The leading :: is needed: inside this class the plain name PanelToast means the string
  // constant, which hides the panel class.
  panels.registerPanel<::PanelToast>();
  panels.registerPanel<::PanelRegister>();
  panels.registerPanel<::PanelRealName>();
  panels.registerPanel<::PanelRealnameA>();
  panels.registerPanel<::PanelPersonInfoTip>();
  panels.registerPanel<::PanelAccount>();
}
