#pragma once
// Where in the frame a routine resumes: after every Update (the usual place),
// or after every LateUpdate (loops that must see the frame's final positions,
// such as the bullet loop).
namespace engine {

enum class RoutinePhase { Update, LateUpdate };

}  // namespace engine
