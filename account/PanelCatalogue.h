#pragma once
// The panels of the publisher layer by name (each panel class carries the same
// name as its constant `Name`, and its layout is assets/layouts/NAME.json),
// and the one place that makes the account screens known to an engine:
// install() registers the account panels with the panel manager and the
// behaviours that layouts attach by name (DelayBtn, Backhomebtn, LogoutBtn,
// RealnameButton) with the layout loader. Call it once per engine, before
// the first layout that uses those behaviours is loaded.
namespace engine {
class Engine;
}

class PanelCatalogue {
 public:
  PanelCatalogue() = delete;

  static constexpr const char* PanelAppUpdate = "PanelAppUpdate";
  static constexpr const char* PanelPersonInfoTip = "PanelPersonInfoTip";
  static constexpr const char* PanelRealName = "PanelRealName";
  static constexpr const char* PanelRealnameA = "PanelRealnameA";
  static constexpr const char* PanelRegister = "PanelRegister";
  static constexpr const char* PanelReward = "PanelReward";
  static constexpr const char* PanelToast = "PanelToast";

  static void install(engine::Engine& engine);
};
