#pragma once

namespace server {

// How a test switch answers its path instead of the real handler.
enum class TestSwitchMode { Code7777, Http500, NoAnswer };

}  // namespace server
