#pragma once
// Which clock a delay or a tween follows: game time (scaled by the time scale,
// frozen while paused) or real time (ignores both, for toasts, button
// re-enables and other delays the player's pause must not hold up).
namespace engine {

enum class TimeMode { Game, Real };

}  // namespace engine
