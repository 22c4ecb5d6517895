#pragma once
// The two callbacks of a rewarded-video sequence: AdCallback tells the starter
// that the sequence is over; RewardAdCallback receives the host's answer to a
// play message ("rewardBack").
#include <functional>

#include "engine/json/Json.h"

using AdCallback = std::function<void()>;
using RewardAdCallback = std::function<void(const engine::JsonObject&)>;
