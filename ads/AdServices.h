#pragma once
// Connects the rewarded-video flow to the publisher layer: every "rewardBack"
// the bridge receives goes to KVAdUtil, and the reward panel is registered with
// the panel manager. Call once after installPublisherServices.
namespace engine {
class Engine;
}

void installAdServices(engine::Engine& engine);
