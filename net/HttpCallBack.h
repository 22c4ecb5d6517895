#pragma once
// Receiver of a request's answer text: the server's body on success, the
// transport's error description otherwise. May be empty.
#include <functional>
#include <string>

using HttpCallBack = std::function<void(const std::string&)>;
