#pragma once
// How a panel reports the player's answer to whoever opened it.
#include <functional>

using PanelCallback = std::function<void(bool yes)>;
