/*
 * Gives names to plain int constants, so a received code can be compared directly with no cast,
 * object or lookup. The values are compile-time constants and therefore also work as case labels.
 * The two-digit gaps in the numbering are codes without a name here, so a code being absent
 * doesn't make it invalid.
 */
#pragma once
// Named status numbers. The result check uses HTTP_OK and LOGOUT_PASSIVE (the
// server's "session expired" code); the rest are the standard HTTP numbers.
namespace ConstValue {

struct HttpCode {
  static constexpr int HTTP_OK = 200;
  static constexpr int HTTP_CREATED = 201;
  static constexpr int HTTP_ACCEPTED = 202;
  static constexpr int HTTP_NOT_AUTHORITATIVE = 203;
  static constexpr int HTTP_NO_CONTENT = 204;
  // Reset Content, a success status; it has nothing to do with a dropped connection.
  static constexpr int HTTP_RESET = 205;
  static constexpr int HTTP_PARTIAL = 206;
  static constexpr int HTTP_MULT_CHOICE = 300;
  static constexpr int HTTP_MOVED_PERM = 301;
  static constexpr int HTTP_MOVED_TEMP = 302;
  static constexpr int HTTP_SEE_OTHER = 303;
  static constexpr int HTTP_NOT_MODIFIED = 304;
  static constexpr int HTTP_USE_PROXY = 305;
  static constexpr int HTTP_BAD_REQUEST = 400;
  static constexpr int HTTP_UNAUTHORIZED = 401;
  static constexpr int HTTP_PAYMENT_REQUIRED = 402;
  static constexpr int HTTP_FORBIDDEN = 403;
  static constexpr int HTTP_NOT_FOUND = 404;
  static constexpr int HTTP_BAD_METHOD = 405;
  static constexpr int HTTP_NOT_ACCEPTABLE = 406;
  static constexpr int HTTP_PROXY_AUTH = 407;
  // The server gave up waiting for the request; a time-out between servers is 504 below.
  static constexpr int HTTP_CLIENT_TIMEOUT = 408;
  static constexpr int HTTP_CONFLICT = 409;
  static constexpr int HTTP_GONE = 410;
  static constexpr int HTTP_LENGTH_REQUIRED = 411;
  static constexpr int HTTP_PRECON_FAILED = 412;
  static constexpr int HTTP_ENTITY_TOO_LARGE = 413;
  static constexpr int HTTP_REQ_TOO_LONG = 414;
  static constexpr int HTTP_UNSUPPORTED_TYPE = 415;
  static constexpr int HTTP_INTERNAL_ERROR = 500;
  static constexpr int HTTP_NOT_IMPLEMENTED = 501;
  static constexpr int HTTP_BAD_GATEWAY = 502;
  static constexpr int HTTP_UNAVAILABLE = 503;
  static constexpr int HTTP_GATEWAY_TIMEOUT = 504;
  static constexpr int HTTP_VERSION = 505;
  // Lies outside the 100 to 599 range of HTTP statuses, so it can't collide with one.
  static constexpr int LOGOUT_PASSIVE = 7777;
};

}  // namespace ConstValue
