#pragma once
// Events of the publisher layer on the engine's event bus. Each is sent with
// one argument, a std::string (the answer or message text).
namespace ConstValue {

enum class EVENT_TYPE : int {
  OnRealNameSet = 0,
  OnLoginSuccess = 1,
  OnGetAppinfo = 2,
};

}  // namespace ConstValue
