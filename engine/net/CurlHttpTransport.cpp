/*
 * Runs HTTP POSTs through curl, either side by side on a multi handle or one at a time on a
 * blocking call. Both ways build their handle in makeTransfer() and turn curl's outcome into an
 * HttpResult in finish(), so limits and error texts are the same. post() registers a Transfer
 * under its id and under its easy handle; poll() lets curl work, uses the handle to find what
 * finished, and unregisters it before its callback runs. A request that cannot start waits in a
 * separate list, so its caller also hears from poll().
 */
#include "engine/net/CurlHttpTransport.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <vector>

#include "engine/log/Logger.h"

namespace engine {

namespace {

// Curl's global setup runs once per process, however many transports are constructed.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer: the easy handle and everything it points into.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string answer;
  std::string statusLine;
  std::size_t maxAnswerBytes = 0;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  IHttpTransport::Callback callback;

  // The handle goes first because it still refers to the header list. Freeing a null list does
  // nothing.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Catches answers that declare no length or outgrow it. Exactly the limit still passes: with
  // 1000 allowed and 900 held, a chunk of 100 is kept and one of 101 aborts.
  if (t->answer.size() + n > t->maxAnswerBytes) {
    t->tooLarge = true;
    return 0;  // anything but n aborts the transfer
  }
  t->answer.append(data, n);
  return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  const size_t n = size * count;
  // Curl passes one header line per call without a terminating zero, so the length must come from
  // n.
  std::string_view line(data, n);
  // Every response (a 100 Continue included) starts with its status line; keep the last.
  if (line.rfind("HTTP/", 0) == 0) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    static_cast<Transfer*>(user)->statusLine = std::string(line);
  }
  return n;
}

// Rounds to the nearest millisecond: 2.5 s gives 2500, 0.0126 s gives 13.
long toMillis(double seconds) { return seconds <= 0 ? 0 : static_cast<long>(seconds * 1000.0 + 0.5); }

std::unique_ptr<Transfer> makeTransfer(const HttpRequest& request, const HttpSettings& settings) {
  auto t = std::make_unique<Transfer>();
  t->easy = curl_easy_init();
  if (!t->easy) return nullptr;
  // Copied before its address is handed over below: curl does not copy POSTFIELDS, and the request
  // may be gone while the transfer runs.
  t->body = request.body;
  t->maxAnswerBytes = settings.maxAnswerBytes;
  for (const auto& [name, value] : request.headers) t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  // An empty value after the colon removes a header curl would add on its own.
  t->headers = curl_slist_append(t->headers, "Accept:");
  t->headers = curl_slist_append(t->headers, "Expect:");

  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_POST, 1L);
  curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
  // The explicit size lets the body contain zero bytes; without it curl would measure it as a C
  // string.
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // Keeps curl from using signals for timeouts, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  // A positive value in the request wins: 5 against a default of 10 gives 5, while 0 gives 10.
  const double connect = request.connectTimeoutSeconds > 0 ? request.connectTimeoutSeconds : settings.connectTimeoutSeconds;
  const double total = request.totalTimeoutSeconds > 0 ? request.totalTimeoutSeconds : settings.totalTimeoutSeconds;
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMillis(connect));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMillis(total));
  // A declared length over the limit fails before any byte of the body is read.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxAnswerBytes));
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  return t;
}

HttpResult finish(Transfer& t, CURLcode code) {
  // Tested before the general error branch: an abort by onBody() reaches here as a plain write
  // error, whose text would hide the real cause.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return HttpResult::failure("answer larger than " + std::to_string(t.maxAnswerBytes) + " bytes");
  if (code != CURLE_OK) {
    // Curl does not fill the buffer for every error, so the generic text for the code stands in
    // when it is empty.
    std::string msg = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
    return HttpResult::failure(std::move(msg));
  }
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  // A redirect counts as success: a 302 is returned with its own body and status.
  if (status >= 400) {
    std::string line = t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine;
    return HttpResult::httpError(status, std::move(line), std::move(t.answer));
  }
  return HttpResult::success(std::move(t.answer), status);
}

}  // namespace

struct CurlHttpTransport::Impl {
  CURLM* multi = nullptr;
  std::map<RequestId, std::unique_ptr<Transfer>> running;
  std::map<CURL*, RequestId> ids;
  // Requests that could not start; answered on the next poll like any other.
  std::vector<std::pair<Callback, HttpResult>> startFailures;
  RequestId nextId = 1;
};

CurlHttpTransport::CurlHttpTransport(HttpSettings settings) : settings_(settings), impl_(std::make_unique<Impl>()) {
  globalInit();
  impl_->multi = curl_multi_init();
  if (!impl_->multi) throw std::runtime_error("curl_multi_init failed");
}

CurlHttpTransport::~CurlHttpTransport() {
  // Handles must leave the multi handle before clear() destroys them, and the multi handle itself
  // goes last.
  for (auto& [id, t] : impl_->running) curl_multi_remove_handle(impl_->multi, t->easy);
  impl_->running.clear();
  curl_multi_cleanup(impl_->multi);
}

IHttpTransport::RequestId CurlHttpTransport::post(HttpRequest request, Callback callback) {
  const RequestId id = impl_->nextId++;
  auto t = makeTransfer(request, settings_);
  // Stays in place when makeTransfer() returns null, so the message below reads as out of memory.
  CURLMcode mc = CURLM_OUT_OF_MEMORY;
  if (t) {
    t->callback = std::move(callback);
    mc = curl_multi_add_handle(impl_->multi, t->easy);
  }
  if (!t || mc != CURLM_OK) {
    // Still answered from poll(), never from inside post().
    logError("http: cannot start request to {}: {}", request.url, curl_multi_strerror(mc));
    // Once a Transfer exists the callback has been moved into it and has to be taken back from
    // there.
    impl_->startFailures.emplace_back(t ? std::move(t->callback) : std::move(callback),
                                      HttpResult::failure(std::string("cannot start request: ") + curl_multi_strerror(mc)));
    return id;
  }
  // Keeps both maps in step: each running transfer has one entry in ids, keyed by its easy handle.
  impl_->ids.emplace(impl_->running.emplace(id, std::move(t)).first->second->easy, id);
  return id;
}

void CurlHttpTransport::poll() {
  std::vector<std::pair<Callback, HttpResult>> done;
  // Start failures are answered ahead of transfers finishing in this poll. Swapping empties the
  // list, so a failure added by a callback below waits for the next poll.
  done.swap(impl_->startFailures);
  if (!impl_->ids.empty()) {
    int still = 0;
    curl_multi_perform(impl_->multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Handle and result are copied out first because removing the handle invalidates msg.
      CURL* easy = msg->easy_handle;
      const CURLcode code = msg->data.result;
      auto idIt = impl_->ids.find(easy);
      if (idIt == impl_->ids.end()) continue;
      auto tIt = impl_->running.find(idIt->second);
      // Must precede the erase below, which destroys the Transfer and with it the easy handle.
      curl_multi_remove_handle(impl_->multi, easy);
      HttpResult r = finish(*tIt->second, code);
      done.emplace_back(std::move(tIt->second->callback), std::move(r));
      impl_->ids.erase(idIt);
      impl_->running.erase(tIt);
    }
  }
  // Callbacks last: they may post new requests. One that throws must not
  // cost the others their answers.
  for (auto& [cb, result] : done) {
    if (!cb) continue;
    try {
      cb(result);
    } catch (const std::exception& e) {
      logError("http: a request callback threw: {}", e.what());
    }
  }
}

// Finished transfers are unregistered before callbacks run, so a callback does not find its own
// request counted here.
size_t CurlHttpTransport::inFlight() const { return impl_->running.size() + impl_->startFailures.size(); }

// Bypasses the multi handle, so requests started with post() make no progress through this call.
HttpResult CurlHttpTransport::postBlocking(const HttpRequest& request) {
  auto t = makeTransfer(request, settings_);
  if (!t) return HttpResult::failure("cannot start request: out of memory");
  return finish(*t, curl_easy_perform(t->easy));
}

}  // namespace engine
