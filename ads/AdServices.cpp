/*
 * Hooks the bridge of the given engine to KVAdUtil. A repeated call replaces the handler and skips
 * the panel registration already made.
 */
#include "ads/AdServices.h"

#include "ads/KVAdUtil.h"
#include "ads/PanelReward.h"
#include "bridge/AndroidBridge.h"
#include "engine/core/Engine.h"
#include "engine/ui/PanelManager.h"

void installAdServices(engine::Engine& engine) {
  AndroidBridge::InstanceIn(engine)->onRewardBack = [](const engine::JsonObject& data) { KVAdUtil::Instance().rewardBack(data); };
  auto& panels = engine.subsystem<engine::PanelManager>();
  if (!panels.isRegistered(PanelReward::Name)) panels.registerPanel<PanelReward>();
}
