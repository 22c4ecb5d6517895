#pragma once
// How a looping tween or sequence starts its next cycle: from the beginning
// again, or back the way it came (yoyo: forward, backward, forward, ...).
namespace engine {

enum class LoopType { Restart, Yoyo };

}  // namespace engine
