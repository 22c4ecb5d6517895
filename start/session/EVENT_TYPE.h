#pragma once
// Events of the publisher layer on the engine's event bus. Each is sent with
// one argument, a std::string (the answer or message text), except
// OnBackToStart, sent with none: the start screen comes to the front again
// (the session ended, or the player pressed back or logout).
namespace ConstValue {

enum class EVENT_TYPE : int {
  OnRealNameSet = 0,
  OnLoginSuccess = 1,
  OnGetAppinfo = 2,
  OnBackToStart = 3,
};

}  // namespace ConstValue
