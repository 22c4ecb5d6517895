/*
 * Puts an answer into HTTP/1.1 wire form: status line, JSON content type, a length counted in
 * bytes from the body, the extra headers, a Connection line and the body.
 */
#include "server/HttpAnswer.h"

#include <fmt/format.h>

namespace server {

const char* HttpAnswer::reason(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Unknown";
  }
}

std::string HttpAnswer::wireText(bool keepAlive) const {
  std::string out = fmt::format("HTTP/1.1 {} {}\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: {}\r\n",
                                status, reason(status), body.size());
  for (const auto& [name, value] : headers) out += fmt::format("{}: {}\r\n", name, value);
  // Both sides must agree to keep the connection: with close set on the answer, even
  // wireText(true) announces "Connection: close". The empty line written next ends the headers.
  out += keepAlive && !close ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
  out += "\r\n";
  out += body;
  return out;
}

}  // namespace server
