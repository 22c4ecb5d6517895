#pragma once
// The game's identity on the game server. The host's app information replaces
// the built-in id; requests read it at the moment they are built.
#include <string>

namespace ConstValue {

struct GameInfo {
  static inline const std::string kDefaultGameId = "8002";
  static inline std::string mGameId = kDefaultGameId;
};

}  // namespace ConstValue
