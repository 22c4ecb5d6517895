#pragma once
// How a rotation tween reaches its end angle: the shortest way round (at most
// half a turn; the end angle is reached exactly), or as plain numbers, so
// 0 -> 720 makes two full turns.
namespace engine {

enum class RotateMode { Shortest, Beyond360 };

}  // namespace engine
