#pragma once
// Paths of the game server's endpoints. The request URL is the base URL
// (GlobalData::userUrl or GlobalData::gameUrl) immediately followed by the path.
#include <string_view>

namespace ConstValue {

struct HttpPath {
  // user service (GlobalData::userUrl)
  static constexpr std::string_view userRegisterbyphone = "/clientauth/clientRegister";
  static constexpr std::string_view userLogin = "/clientauth/login";
  static constexpr std::string_view sendsms = "/clientauth/sendMsgCode";
  static constexpr std::string_view updateversion = "/uploadfast/updateversion";
  static constexpr std::string_view updatepassword = "/clientauth/updatePass";
  static constexpr std::string_view realNameAuthentication = "/clientauth/clientUserRealName";
  // game service (GlobalData::gameUrl)
  static constexpr std::string_view entertheGame = "/gamefast/enterthegame";
  static constexpr std::string_view getad = "/advertisementfast/getadapk";
  static constexpr std::string_view showreward = "/rewardfast/showrewardapk";
  static constexpr std::string_view getreward = "/rewardfast/getreward";
  static constexpr std::string_view recordadfailure = "/advertisementfast/recordadfailure";
};

}  // namespace ConstValue
