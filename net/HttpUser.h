#pragma once
// Account part of a header-and-body request. Not filled by the direct
// transport, which builds its JSON itself; kept to name the parts.
#include <string>

struct HttpUser {
  std::string phone;
  std::string password;
};
