/*
 * Compares a path exactly, case included, with the fixed list, and refuses file names that are
 * empty, a dot name, or contain a separator or zero byte.
 */
#include "server/ServerPaths.h"

namespace server {

bool ServerPaths::isKnown(std::string_view path) {
  for (auto p : kAll)
    if (p == path) return true;
  return false;
}

bool ServerPaths::isPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace server
