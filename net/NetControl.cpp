/*
 * Sends the account, ad and reward requests as JSON and hands each answer to a callback as text.
 * The request methods build a body and pass it to PostRequestUser or PostRequestGame, which pick
 * the server and start PostRequestE as a routine. That routine posts, waits without blocking and
 * delivers either the answer or an error text through the same callback. CheckHttpRes is the
 * separate step that turns such a text into an object and handles a session ended by the server.
 * Session data is shared through GlobalData.
 */
#include "net/NetControl.h"

#include <exception>

#include "bridge/LogRedaction.h"
#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"
#include "engine/net/IHttpTransport.h"
#include "engine/routine/PredicateWait.h"
#include "start/session/DeviceKeys.h"
#include "start/session/GameInfo.h"
#include "start/session/GlobalData.h"
#include "start/session/HttpCode.h"
#include "start/session/HttpPath.h"
#include "start/session/LoginType.h"
#include "start/session/StartScreenRequest.h"
#include "start/session/TextTip.h"

using engine::Json;
using engine::JsonObject;

namespace {

// An empty callback is allowed. A std::exception from the callback is logged here, so it does not
// unwind through the routine that delivers the answer.
void deliver(const HttpCallBack& cb, const std::string& text, const std::string& url) {
  if (!cb) return;
  try {
    cb(text);
  } catch (const std::exception& e) {
    engine::logError("PostRequestE@@@ callback for {} failed: {}", url, e.what());
  }
}

JsonObject object(std::initializer_list<std::pair<const char*, JsonObject>> entries) {
  JsonObject o = JsonObject::object();
  for (const auto& [k, v] : entries) Json::set(o, k, v);
  return o;
}

// For example, "advertisement" gives {"advertisement": {"gameId": ...}} with this game's own id.
JsonObject gameIdBody(const char* wrapper) {
  return object({{wrapper, object({{"gameId", ConstValue::GameInfo::mGameId}})}});
}

// Only logs, one warning for each missing key; the request is still sent.
void warnMissing(const char* op, const JsonObject& json, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (!Json::has(json, k)) engine::logWarn("{}@@@ the caller's object has no \"{}\"; sending its default", op, k);
}

}  // namespace

// --- transport -------------------------------------------------------------

void NetControl::PostRequestUser(std::string_view path, const JsonObject& body, HttpCallBack cb) {
  // The path is appended as it is, with no slash added, so the base address and the path must fit
  // together.
  startRoutine(PostRequestE(GlobalData::userUrl + std::string(path), body, std::move(cb)));
}

void NetControl::PostRequestGame(std::string_view path, const JsonObject& body, HttpCallBack cb) {
  startRoutine(PostRequestE(GlobalData::gameUrl + std::string(path), body, std::move(cb)));
}

// The parameters are taken by value because the routine goes on after its caller has returned;
// references would dangle at the first wait.
engine::Routine NetControl::PostRequestE(std::string url, JsonObject body, HttpCallBack cb) {
  engine::HttpRequest request;
  request.url = url;
  request.body = Json::dump(body);
  // Settings are in milliseconds and the request wants seconds. Dividing as double keeps the
  // fraction, so 2500 becomes 2.5.
  request.connectTimeoutSeconds = static_cast<double>(GlobalData::settings().connectTimeoutMs) / 1000.0;
  request.totalTimeoutSeconds = static_cast<double>(GlobalData::settings().totalTimeoutMs) / 1000.0;
  // Bodies can hold passwords and identity card numbers, so they go through LogRedaction and must
  // not be logged raw.
  engine::logInfo("PostRequestE@@@{} {}", url, LogRedaction::json(body));

  auto* transport = engine().service<engine::IHttpTransport>();
  if (!transport) {
    engine::logError("PostRequestE@@@ no HTTP transport; {} not sent", url);
    // The callback still gets a text, so a caller waiting for the answer is not left hanging.
    deliver(cb, "no HTTP transport", url);
    co_return;
  }
  // Shared with the transport's callback, which may outlive this routine.
  struct Pending {
    bool done = false;
    engine::HttpResult result;
  };
  auto pending = std::make_shared<Pending>();
  transport->post(std::move(request), [pending](const engine::HttpResult& result) {
    // The result is stored before done is set, because done is what lets the routine go on and
    // read it.
    pending->result = result;
    pending->done = true;
  });
  // The condition holds a plain pointer: g++ 12 may destroy a co_await
  // operand's temporaries twice, which would break a captured shared_ptr.
  Pending* const state = pending.get();
  // The local pending keeps the state alive for the plain pointer during the wait. An answer that
  // arrives before the wait starts is not lost, since done is already true.
  co_await engine::waitUntil([state] { return state->done; });

  const engine::HttpResult& result = state->result;
  if (result.ok)
    engine::logInfo("PostRequestE@@@ answer {} {}", url, LogRedaction::text(result.body, true));
  else
    engine::logWarn("PostRequestE@@@ failed {} {}", url, LogRedaction::cut(result.error));
  deliver(cb, result.text(), url);
}

// Success is the numeric HTTP_OK or the text "OK" in "code", and the object comes back unchanged.
// Otherwise "err" is set, with the server's "exp" taking precedence over the passive logout text
// and that over errTip. An answer without "code" counts as a failure. Checking an answer can also
// log the player out.
JsonObject NetControl::CheckHttpRes(const std::string& str, const std::string& errTip) {
  JsonObject res = Json::parseObject(str);
  if (Json::has(res, "code")) {
    if (Json::getInt(res, "code") == ConstValue::HttpCode::HTTP_OK) return res;
    if (Json::getString(res, "code") == "OK") return res;
  }
  std::string err = errTip;
  if (Json::has(res, "code") && Json::getInt(res, "code") == ConstValue::HttpCode::LOGOUT_PASSIVE) {
    logout();
    err = ConstValue::TextTip::logoutPassive;  // the server ended the session without saying why
  }
  if (auto exp = Json::getString(res, "exp")) err = *exp;
  Json::set(res, "err", err);
  return res;
}

void NetControl::logout() {
  engine::logInfo("logout@@@ the server ended the session");
  // Marked first: the start screen reads the mark as it comes back.
  GlobalData::backToLogin = true;
  // Without a running engine only the mark is left, and no request goes to the start screen.
  if (engine::Engine* e = engine::Engine::currentOrNull()) StartScreenRequest::send(*e);
}

// --- account requests ------------------------------------------------------

void NetControl::checkGameVersion(HttpCallBack cb) {
  PostRequestUser(ConstValue::HttpPath::updateversion,
                  object({{"bag", object({{"apkId", ConstValue::GameInfo::mGameId}})}}), std::move(cb));
}

// Wraps the caller's callback so that the user name and the stored account are written before it
// runs and it can rely on them. The lambda copies both strings, because the caller's references
// may be gone when the answer comes.
void NetControl::userLogin(const std::string& userName, const std::string& password, HttpCallBack cb) {
  const JsonObject body = object({{"userName", userName},
                                  {"password", password},
                                  {"loginType", std::string(ConstValue::LoginType::PASSWORD)}});
  PostRequestUser(ConstValue::HttpPath::userLogin, body,
                  [userName, password, cb = std::move(cb)](const std::string& answer) {
                    GlobalData::UserInfo.userName = userName;
                    DeviceKeys::writeAccountPwd(userName, password);
                    if (cb) cb(answer);
                  });
}

void NetControl::sendSms(const std::string& phone, std::string_view codeType, HttpCallBack cb) {
  // The key is "username" here but "userName" in the login and registration bodies. JSON keys are
  // case-sensitive, so keep each request's own spelling.
  PostRequestUser(ConstValue::HttpPath::sendsms, object({{"username", phone}, {"codeType", std::string(codeType)}}),
                  std::move(cb));
}

// The trailing underscore is needed because register is a reserved word in C++.
void NetControl::register_(const std::string& userName, const std::string& /*phone*/, const std::string& code,
                           const std::string& password, const std::string& /*inviteStr*/, HttpCallBack cb) {
  PostRequestUser(ConstValue::HttpPath::userRegisterbyphone,
                  object({{"userName", userName}, {"password", password}, {"smsCode", code}}), std::move(cb));
}

void NetControl::updatepassword(const std::string& username, const std::string& newPass,
                                const std::string& passwordUpdateType, const std::string& smsCode, HttpCallBack cb) {
  PostRequestUser(ConstValue::HttpPath::updatepassword,
                  object({{"username", username},
                          {"newPass", newPass},
                          {"passwordUpdateType", passwordUpdateType},
                          {"smsCode", smsCode}}),
                  std::move(cb));
}

// The name and card number are stored before the request goes out, not when it is answered. The
// account is taken from UserInfo.userName, which userLogin fills in.
void NetControl::realNameAuthentication(const std::string& name, const std::string& card, HttpCallBack cb) {
  GlobalData::UserInfo.realName = name;
  GlobalData::UserInfo.idCard = card;
  PostRequestUser(ConstValue::HttpPath::realNameAuthentication,
                  object({{"idcardName", name}, {"idcardNumber", card}, {"username", GlobalData::UserInfo.userName}}),
                  std::move(cb));
}

// Uses the id given by the caller instead of GameInfo::mGameId, which is why gameIdBody does not
// fit here.
void NetControl::entertheGame(const std::string& gameId, HttpCallBack cb) {
  PostRequestGame(ConstValue::HttpPath::entertheGame, object({{"kivoGame", object({{"gameId", gameId}})}}),
                  std::move(cb));
}

// --- ad and reward requests ------------------------------------------------

void NetControl::getAdId(HttpCallBack cb) {
  PostRequestGame(ConstValue::HttpPath::getad, gameIdBody("advertisement"), std::move(cb));
}

void NetControl::recordadfailure(HttpCallBack cb) {
  PostRequestGame(ConstValue::HttpPath::recordadfailure, gameIdBody("advertisement"), std::move(cb));
}

void NetControl::showReward(const JsonObject& json, HttpCallBack cb) {
  engine::logDebug("showReward@@@{}", LogRedaction::json(json));
  warnMissing("showReward", json, {"isClicked", "ecpm", "ranCode", "adUpId"});
  // The fields are copied one by one, so other keys in the caller's object are not sent, and a
  // "gameId" in it is ignored in favour of this game's own. A missing "ranCode" or "adUpId" goes
  // out as an empty text.
  const JsonObject config = object({{"isClicked", Json::getBool(json, "isClicked")},
                                    {"gameId", ConstValue::GameInfo::mGameId},
                                    {"ecpm", Json::getInt(json, "ecpm")},
                                    {"ranCode", Json::getStringOr(json, "ranCode", "")},
                                    {"adUpId", Json::getStringOr(json, "adUpId", "")}});
  PostRequestGame(ConstValue::HttpPath::showreward, object({{"kivoGameConfig", config}}), std::move(cb));
}

void NetControl::getReward(const JsonObject& json, HttpCallBack cb) {
  engine::logDebug("getReward@@@{}", LogRedaction::json(json));
  warnMissing("getReward", json, {"deductTimes", "ecpm", "adUpId", "species", "lotteryTicket"});
  const std::string& gameId = ConstValue::GameInfo::mGameId;
  // The caller's flat object is split into the nested parts of the request: "species" and
  // "lotteryTicket" go under "kivoBonus", the ad fields under "kivoGameConfig". The game id is
  // needed twice, in the config and in "kivoGame".
  const JsonObject body = object({
      {"kivoGameConfig", object({{"deductTimes", Json::getBool(json, "deductTimes")},
                                 {"gameId", gameId},
                                 {"ecpm", Json::getInt(json, "ecpm")},
                                 {"adUpId", Json::getStringOr(json, "adUpId", "")}})},
      {"kivoBonus", object({{"species", Json::getInt(json, "species")},
                            {"lotteryTicket", Json::getInt(json, "lotteryTicket")}})},
      {"kivoGame", object({{"gameId", gameId}})},
  });
  PostRequestGame(ConstValue::HttpPath::getreward, body, std::move(cb));
}
