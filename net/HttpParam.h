#pragma once
// A request as header and body, the form the host relays travel in.
#include "net/HttpBody.h"
#include "net/HttpHeader.h"

struct HttpParam {
  HttpHeader header;
  HttpBody body;
};
