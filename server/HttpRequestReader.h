#pragma once
// Assembles one HTTP/1.x request from bytes as they arrive, within fixed limits:
// the request line, the headers, and a body framed by Content-Length or chunked.
// A request that breaks a rule ends in Failed with the status to answer
// (400 malformed, 413 body too large, 414 request line too long, 431 headers
// too large). No socket here, so it can be fed anything.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/HttpMessage.h"

namespace server {

class HttpRequestReader {
 public:
  struct Limits {
    std::size_t maxLine = 8192;
    std::size_t maxHeaderBytes = 16384;
    std::size_t maxHeaders = 100;
    std::size_t maxBody = 64 * 1024;
  };
  enum class State { NeedMore, Done, Failed };

  explicit HttpRequestReader(Limits limits) : limits_(limits) {}

  // Consumes from data what belongs to this request and returns how much it used;
  // bytes after a complete request are left for the next one.
  std::size_t feed(std::string_view data);
  State state() const;
  int failureStatus() const { return failure_; }
  bool started() const { return started_; }
  // The headers are in, a body is still to come and the client waits for "100 Continue".
  bool wantsContinue() const;
  const HttpMessage& message() const { return message_; }
  HttpMessage take();
  void reset();

 private:
  enum class Phase { RequestLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Done, Failed };

  void fail(int status);
  void onLine(std::string_view line);
  void onRequestLine(std::string_view line);
  void onHeaderLine(std::string_view line);
  void onHeadersDone();
  void onChunkSizeLine(std::string_view line);
  std::size_t lineLimitStatus() const;

  Limits limits_;
  Phase phase_ = Phase::RequestLine;
  int failure_ = 0;
  bool started_ = false;
  bool expectContinue_ = false;
  std::string line_;
  std::size_t headerBytes_ = 0;
  std::size_t headerCount_ = 0;
  std::uint64_t remaining_ = 0;  // body or chunk bytes still to read
  HttpMessage message_;
};

}  // namespace server
