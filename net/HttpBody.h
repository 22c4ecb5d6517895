#pragma once
// Body part of a header-and-body request (see HttpParam).
#include "net/HttpUser.h"

struct HttpBody {
  HttpUser kivoUser;
};
