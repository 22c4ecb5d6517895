#pragma once
// Sends the game's requests to the game server: a POST of a compact JSON body
// to GlobalData::userUrl or GlobalData::gameUrl followed by the path, the
// answer text handed to the caller's HttpCallBack on the main thread.
// CheckHttpRes turns an answer text into the answer object or an object with
// "err". One persistent instance, created by installPublisherServices.
//
// Log lines never carry "password", "newPass" or an identity number.
#include <string>
#include <string_view>

#include "engine/core/SingletonBehaviour.h"
#include "engine/json/Json.h"
#include "engine/routine/Routine.h"
#include "net/HttpCallBack.h"

class NetControl final : public engine::SingletonBehaviour<NetControl> {
 public:
  // --- transport -----------------------------------------------------------
  void PostRequestUser(std::string_view path, const engine::JsonObject& body, HttpCallBack cb);
  void PostRequestGame(std::string_view path, const engine::JsonObject& body, HttpCallBack cb);
  // The request routine: sends the body and yields until the answer arrives,
  // then hands its text to cb. Started on this object by the two above.
  engine::Routine PostRequestE(std::string url, engine::JsonObject body, HttpCallBack cb);

  // The result check. Success ("code" 200 or "OK"): the answer unchanged.
  // Otherwise the object (empty for a text that is not a JSON object) with
  // "err" = its "exp" text or errTip; code 7777 also logs the player out.
  static engine::JsonObject CheckHttpRes(const std::string& str, const std::string& errTip);
  // The passive logout: the start screen comes back and backToLogin is set.
  static void logout();

  // --- account requests ----------------------------------------------------
  void checkGameVersion(HttpCallBack cb);
  // Remembers the account name and the credentials before cb sees the answer.
  void userLogin(const std::string& userName, const std::string& password, HttpCallBack cb);
  void sendSms(const std::string& phone, std::string_view codeType, HttpCallBack cb);
  // "register" is a C++ keyword. phone and inviteStr are not sent.
  void register_(const std::string& userName, const std::string& phone, const std::string& code,
                 const std::string& password, const std::string& inviteStr, HttpCallBack cb);
  void updatepassword(const std::string& username, const std::string& newPass, const std::string& passwordUpdateType,
                      const std::string& smsCode, HttpCallBack cb);
  // Stores the submitted identity in the session before sending.
  void realNameAuthentication(const std::string& name, const std::string& card, HttpCallBack cb);
  void entertheGame(const std::string& gameId, HttpCallBack cb);

  // --- ad and reward requests ----------------------------------------------
  void getAdId(HttpCallBack cb);
  void recordadfailure(HttpCallBack cb);
  // json carries "isClicked", "ecpm", "ranCode", "adUpId".
  void showReward(const engine::JsonObject& json, HttpCallBack cb);
  // json carries "deductTimes", "ecpm", "adUpId", "species", "lotteryTicket".
  void getReward(const engine::JsonObject& json, HttpCallBack cb);

 protected:
  bool persistent() const override { return true; }
};
