/*
 * Parses HTTP/1.x requests from bytes that arrive in pieces of any size. feed() gathers a line and
 * passes it to onLine(), which picks the step by phase_: request line, headers, then a body of
 * known length, chunks with trailers, or no body. Body bytes skip the line buffer and are counted
 * down in remaining_. A broken rule ends in Failed with the HTTP status to answer. After Done,
 * feed() consumes nothing until take() hands out the message and resets the reader.
 */
#include "server/HttpRequestReader.h"

#include <algorithm>
#include <cctype>

namespace server {
namespace {

// Characters allowed in a header name. A space is not among them, so "Host : x" is refused.
bool isTokenChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
    case '-': case '.': case '^': case '_': case '`': case '|': case '~':
      return true;
    default:
      return false;
  }
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Tab passes because header values may contain it; the request target rules it out with a test of
// its own.
bool hasControl(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c < 0x20 && c != '\t') || c == 0x7f;
  });
}

// Comma-separated tokens of a header value, lower case.
bool listHas(std::string_view value, std::string_view token) {
  while (!value.empty()) {
    const auto comma = value.find(',');
    // Without a comma, substr() takes the whole rest, so the last token is compared before the
    // loop ends. The token passed in must be lower case.
    if (lower(trim(value.substr(0, comma))) == token) return true;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

HttpRequestReader::State HttpRequestReader::state() const {
  if (phase_ == Phase::Done) return State::Done;
  if (phase_ == Phase::Failed) return State::Failed;
  return State::NeedMore;
}

bool HttpRequestReader::wantsContinue() const {
  // Turns false with the first body byte. A request without a body goes straight to Done and does
  // not ask for the interim answer.
  return expectContinue_ && (phase_ == Phase::Body || phase_ == Phase::ChunkSize) && message_.body.empty();
}

HttpMessage HttpRequestReader::take() {
  HttpMessage m = std::move(message_);
  reset();
  return m;
}

void HttpRequestReader::reset() {
  phase_ = Phase::RequestLine;
  failure_ = 0;
  started_ = false;
  expectContinue_ = false;
  line_.clear();
  headerBytes_ = 0;
  headerCount_ = 0;
  remaining_ = 0;
  message_ = HttpMessage{};
}

void HttpRequestReader::fail(int status) {
  phase_ = Phase::Failed;
  failure_ = status;
}

std::size_t HttpRequestReader::lineLimitStatus() const {
  switch (phase_) {
    case Phase::RequestLine: return 414;
    case Phase::Headers:
    case Phase::Trailers: return 431;
    default: return 400;
  }
}

std::size_t HttpRequestReader::feed(std::string_view data) {
  std::size_t used = 0;
  while (used < data.size() && (phase_ != Phase::Done && phase_ != Phase::Failed)) {
    std::string_view rest = data.substr(used);
    if (phase_ == Phase::Body || phase_ == Phase::ChunkData) {
      // Takes no more than is still due, so a following chunk line or the next request stays with
      // the caller.
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, rest.size()));
      message_.body.append(rest.data(), n);
      used += n;
      remaining_ -= n;
      if (remaining_ == 0) phase_ = phase_ == Phase::Body ? Phase::Done : Phase::ChunkEnd;
      continue;
    }
    started_ = true;
    const auto nl = rest.find('\n');
    const std::size_t take = nl == std::string_view::npos ? rest.size() : nl + 1;
    const std::size_t limit = phase_ == Phase::RequestLine ? limits_.maxLine : std::min(limits_.maxLine, limits_.maxHeaderBytes);
    // Tested before appending, so a line that never ends cannot grow the buffer past the limit.
    // The extra 1 is for the line end: with a limit of 100, 100 characters and "\n" fit, but with
    // "\r\n" just 99 do.
    if (line_.size() + take > limit + 1) {
      fail(static_cast<int>(lineLimitStatus()));
      return used + take;
    }
    line_.append(rest.data(), take);
    used += take;
    // The partial line stays in line_ and is continued by the next call.
    if (nl == std::string_view::npos) break;
    std::string_view line(line_);
    line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A copy, because line points into line_, which is cleared before onLine() runs.
    std::string owned(line);
    line_.clear();
    onLine(owned);
  }
  return used;
}

void HttpRequestReader::onLine(std::string_view line) {
  switch (phase_) {
    case Phase::RequestLine:
      if (line.empty()) return;  // stray line ends before a request are allowed
      onRequestLine(line);
      return;
    case Phase::Headers:
    case Phase::Trailers:
      // The 2 stands for the line end: "Host: a" counts 9. Trailers add to the same byte and
      // header counts as the headers, so they get no allowance of their own.
      headerBytes_ += line.size() + 2;
      if (headerBytes_ > limits_.maxHeaderBytes) return fail(431);
      if (line.empty()) {
        if (phase_ == Phase::Headers) onHeadersDone();
        else phase_ = Phase::Done;
        return;
      }
      if (phase_ == Phase::Trailers) {
        if (++headerCount_ > limits_.maxHeaders) return fail(431);
        return;  // trailers are read and dropped
      }
      onHeaderLine(line);
      return;
    case Phase::ChunkSize:
      onChunkSizeLine(line);
      return;
    case Phase::ChunkEnd:
      if (!line.empty()) return fail(400);
      phase_ = Phase::ChunkSize;
      return;
    default:
      return;
  }
}

void HttpRequestReader::onRequestLine(std::string_view line) {
  const auto sp1 = line.find(' ');
  // Exactly two spaces may occur: "GET /a HTTP/1.1" splits into three parts, while "GET /a b
  // HTTP/1.1" fails on its third space.
  const auto sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
  if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos) return fail(400);
  const auto method = line.substr(0, sp1);
  const auto target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  const auto version = line.substr(sp2 + 1);
  if (method.empty() || method.size() > 16 ||
      !std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    return fail(400);
  if (target.empty() || target.front() != '/' || hasControl(target) || target.find('\t') != std::string_view::npos)
    return fail(400);
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return fail(400);
  message_.method = std::string(method);
  message_.target = std::string(target);
  message_.path = std::string(target.substr(0, target.find('?')));
  // The default by version; a Connection header may override it in onHeadersDone().
  message_.keepAlive = version == "HTTP/1.1";
  phase_ = Phase::Headers;
}

void HttpRequestReader::onHeaderLine(std::string_view line) {
  if (++headerCount_ > limits_.maxHeaders) return fail(431);
  // front() is valid here, since onLine() treats an empty line as the end of the headers.
  if (line.front() == ' ' || line.front() == '\t') return fail(400);  // folded lines are obsolete
  const auto colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return fail(400);
  const auto name = line.substr(0, colon);
  if (!std::all_of(name.begin(), name.end(), [](char c) { return isTokenChar(static_cast<unsigned char>(c)); }))
    return fail(400);
  const auto value = trim(line.substr(colon + 1));
  if (hasControl(value)) return fail(400);
  // Repeated headers are kept side by side; onHeadersDone() relies on that to notice duplicate
  // framing headers.
  message_.headers.emplace(lower(name), std::string(value));
}

void HttpRequestReader::onHeadersDone() {
  const auto& h = message_.headers;
  const std::string connection = message_.header("connection");
  // Tested first, so "close" wins over "keep-alive" when both are listed.
  if (listHas(connection, "close")) message_.keepAlive = false;
  else if (listHas(connection, "keep-alive")) message_.keepAlive = true;
  expectContinue_ = lower(message_.header("expect")) == "100-continue";

  const auto te = h.count("transfer-encoding");
  const auto cls = h.equal_range("content-length");
  if (te > 0) {
    // Both framings at once is how requests are smuggled past a proxy.
    if (te > 1 || cls.first != cls.second || lower(message_.header("transfer-encoding")) != "chunked") return fail(400);
    phase_ = Phase::ChunkSize;
    return;
  }
  std::uint64_t length = 0;
  bool seen = false;
  for (auto it = cls.first; it != cls.second; ++it) {
    const std::string& v = it->second;
    // Up to 18 digits fit in 64 bits, so stoull() cannot overflow, and the digit test bars the
    // signs and spaces it would accept.
    if (v.empty() || v.size() > 18 || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return fail(400);
    const std::uint64_t n = std::stoull(v);
    // Repeated lengths pass when equal: 5 and 5 give 5, but 5 and 6 are refused.
    if (seen && n != length) return fail(400);
    length = n;
    seen = true;
  }
  if (length > limits_.maxBody) return fail(413);
  remaining_ = length;
  // An empty body must finish here, because feed() leaves the Body phase after consuming data and
  // would otherwise wait for more.
  phase_ = length == 0 ? Phase::Done : Phase::Body;
}

void HttpRequestReader::onChunkSizeLine(std::string_view line) {
  const auto digits = trim(line.substr(0, line.find(';')));
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
      }))
    return fail(400);
  // Leading zeros do not count towards the 8 digits: "0000001a" becomes "1a", which is 26 bytes.
  // For "000" the search finds nothing, min() gives the length, and the empty rest means size 0.
  const auto significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  if (significant.size() > 8) return fail(413);
  const std::uint64_t size = significant.empty() ? 0 : std::stoull(std::string(significant), nullptr, 16);
  // Counts the chunks already stored, so the limit holds for the whole body and is checked before
  // this chunk is read.
  if (message_.body.size() + size > limits_.maxBody) return fail(413);
  // The zero chunk ends the body, but the request is complete only after the empty line that
  // closes the trailers.
  if (size == 0) {
    phase_ = Phase::Trailers;
    return;
  }
  remaining_ = size;
  phase_ = Phase::ChunkData;
}

}  // namespace server
