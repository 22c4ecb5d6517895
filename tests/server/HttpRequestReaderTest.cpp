// Request framing: every case must end the same whether the bytes come at once or one by one.
#include <gtest/gtest.h>

#include <string>

#include "server/HttpRequestReader.h"

namespace server {
namespace {

using State = HttpRequestReader::State;

// Only the fields that fit the expected state are compared: status for Failed and body for Done.
// The others hold 0 or an empty string.
struct Case {
  const char* why;
  std::string raw;
  State state;
  int status;        // failure status when Failed
  std::string body;  // when Done
};

std::string longText(std::size_t n) { return std::string(n, 'a'); }

// Limits low enough for short literals to cross. A path of 300 letters passes the 256-byte line
// limit, and a declared length of 65 is one more than the body limit of 64.
HttpRequestReader::Limits smallLimits() {
  HttpRequestReader::Limits l;
  l.maxLine = 256;
  l.maxHeaderBytes = 512;
  l.maxHeaders = 8;
  l.maxBody = 64;
  return l;
}

TEST(HttpRequestReaderTest, FramesAndRefusesRequests) {
  const std::string post = "POST /a HTTP/1.1\r\n";
  // The refusals differ by status: 414 for the request line, 431 for header size or count, 413 for
  // the body, and 400 for bad syntax or framing. Chunk size 40 is hex for 64, which fills the body
  // limit exactly, so the one-byte chunk after it gets the 413. The three large headers are each
  // below 256 bytes but total over 600. The binary row passes its length, 12, because a plain
  // literal would end at the embedded zero byte.
  const Case cases[] = {
      {"content length", post + "Content-Length: 5\r\n\r\nhello", State::Done, 0, "hello"},
      {"no body", "GET /a?x=1 HTTP/1.0\r\n\r\n", State::Done, 0, ""},
      {"bare line feeds", "POST /a HTTP/1.1\nContent-Length: 2\n\nok", State::Done, 0, "ok"},
      {"blank lines before", "\r\n\r\n" + post + "\r\n", State::Done, 0, ""},
      {"chunked", post + "Transfer-Encoding: chunked\r\n\r\n3;ext=1\r\nabc\r\n002\r\nde\r\n0\r\nX-T: 1\r\n\r\n",
       State::Done, 0, "abcde"},
      {"same length twice", post + "Content-Length: 1\r\nContent-Length: 1\r\n\r\nz", State::Done, 0, "z"},
      {"waits for the body", post + "Content-Length: 9\r\n\r\nabc", State::NeedMore, 0, ""},
      {"both framings", post + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", State::Failed, 400, ""},
      {"two lengths", post + "Content-Length: 1\r\nContent-Length: 2\r\n\r\n", State::Failed, 400, ""},
      {"negative length", post + "Content-Length: -1\r\n\r\n", State::Failed, 400, ""},
      {"length with a sign", post + "Content-Length: +1\r\n\r\n", State::Failed, 400, ""},
      {"huge length", post + "Content-Length: 99999999999999999999999\r\n\r\n", State::Failed, 400, ""},
      {"length over the limit", post + "Content-Length: 65\r\n\r\n", State::Failed, 413, ""},
      {"other transfer coding", post + "Transfer-Encoding: gzip\r\n\r\n", State::Failed, 400, ""},
      {"chunk not hex", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", State::Failed, 400, ""},
      {"empty chunk size", post + "Transfer-Encoding: chunked\r\n\r\n\r\n", State::Failed, 400, ""},
      {"chunk size overflow", post + "Transfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\n", State::Failed, 413, ""},
      {"chunks over the limit", post + "Transfer-Encoding: chunked\r\n\r\n40\r\n" + longText(64) + "\r\n1\r\n", State::Failed,
       413, ""},
      {"chunk without its line end", post + "Transfer-Encoding: chunked\r\n\r\n1\r\naXX\r\n", State::Failed, 400, ""},
      {"request line too long", "GET /" + longText(300) + " HTTP/1.1\r\n", State::Failed, 414, ""},
      {"endless request line", "GET /" + longText(300), State::Failed, 414, ""},
      {"header too long", post + "X: " + longText(300) + "\r\n\r\n", State::Failed, 431, ""},
      {"headers too large", post + std::string(6, 'x') + ": " + longText(200) + "\r\nY: " + longText(200) + "\r\nZ: " +
                                longText(200) + "\r\n\r\n",
       State::Failed, 431, ""},
      {"too many headers", post + "A: 1\r\nB: 1\r\nC: 1\r\nD: 1\r\nE: 1\r\nF: 1\r\nG: 1\r\nH: 1\r\nI: 1\r\n\r\n", State::Failed,
       431, ""},
      {"folded header", post + "A: 1\r\n  2\r\n\r\n", State::Failed, 400, ""},
      {"space before colon", post + "A : 1\r\n\r\n", State::Failed, 400, ""},
      {"no colon", post + "A\r\n\r\n", State::Failed, 400, ""},
      {"control byte in a value", post + "A: x\x01y\r\n\r\n", State::Failed, 400, ""},
      {"lower-case method", "post /a HTTP/1.1\r\n\r\n", State::Failed, 400, ""},
      {"no slash", "POST a HTTP/1.1\r\n\r\n", State::Failed, 400, ""},
      {"unknown version", "POST /a HTTP/2.0\r\n\r\n", State::Failed, 400, ""},
      {"two spaces", "POST  /a HTTP/1.1\r\n\r\n", State::Failed, 400, ""},
      {"binary", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\n", 12), State::Failed, 400, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    HttpRequestReader whole(smallLimits());
    whole.feed(c.raw);
    EXPECT_EQ(whole.state(), c.state);
    HttpRequestReader bytes(smallLimits());
    // Feeding stops at the first byte that settles the state, since a failing row may have bytes
    // left over. The compared state is then the first one the reader settled on.
    for (std::size_t i = 0; i < c.raw.size() && bytes.state() == State::NeedMore; ++i) bytes.feed(c.raw.substr(i, 1));
    EXPECT_EQ(bytes.state(), c.state) << "fed one byte at a time";
    if (c.state == State::Failed) {
      EXPECT_EQ(whole.failureStatus(), c.status);
      EXPECT_EQ(bytes.failureStatus(), c.status);
    }
    if (c.state == State::Done) {
      EXPECT_EQ(whole.message().body, c.body);
      EXPECT_EQ(bytes.message().body, c.body);
    }
  }
}

TEST(HttpRequestReaderTest, PipelinedRequestsKeepTheirBytesAndConnectionRules) {
  HttpRequestReader r(smallLimits());
  const std::string two =
      "POST /one?q=1 HTTP/1.1\r\nContent-Length: 1\r\nCONNECTION: Keep-Alive\r\n\r\nxPOST /two HTTP/1.1\r\nConnection: "
      "close\r\n\r\n";
  // Both requests arrive in one buffer, but feed() stops after the first message and returns how
  // many bytes it took, here up to and including the body x. The caller keeps the rest.
  const std::size_t used = r.feed(two);
  ASSERT_EQ(r.state(), State::Done);
  // take() hands over the finished message and leaves the reader ready for the next one; the feed
  // below depends on that.
  HttpMessage first = r.take();
  EXPECT_EQ(first.path, "/one");
  // The target keeps the query string, which path leaves out.
  EXPECT_EQ(first.target, "/one?q=1");
  // The lookup ignores case in the name, sent here as CONNECTION, and returns the value as sent.
  EXPECT_EQ(first.header("connection"), "Keep-Alive");
  EXPECT_TRUE(first.keepAlive);
  r.feed(std::string_view(two).substr(used));
  ASSERT_EQ(r.state(), State::Done);
  EXPECT_EQ(r.message().path, "/two");
  EXPECT_FALSE(r.message().keepAlive);

  HttpRequestReader old(smallLimits());
  old.feed("POST /a HTTP/1.0\r\n\r\n");
  EXPECT_FALSE(old.message().keepAlive) << "HTTP/1.0 closes unless asked";
}

TEST(HttpRequestReaderTest, AsksForContinueOnlyWhileTheBodyIsAwaited) {
  HttpRequestReader r(smallLimits());
  r.feed("POST /a HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n");
  // True once the headers are complete and no byte of the body has come. One byte shows that the
  // client is already sending, so a 100 Continue has no more use.
  EXPECT_TRUE(r.wantsContinue());
  r.feed("o");
  EXPECT_FALSE(r.wantsContinue());
  HttpRequestReader none(smallLimits());
  // With no length or chunked framing the request is complete at the blank line.
  none.feed("POST /a HTTP/1.1\r\nExpect: 100-continue\r\n\r\n");
  EXPECT_FALSE(none.wantsContinue()) << "no body to wait for";
}

}  // namespace
}  // namespace server
