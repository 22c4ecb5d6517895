/*
 * Holds the request paths as compile-time constants and gathers them in one array that isKnown
 * searches. A new path needs both its own constant and an entry in that array, or isKnown will not
 * find it.
 */
#pragma once
// The request paths the client sends, and small path checks.
#include <array>
#include <string_view>

namespace server {

class ServerPaths {
 public:
  static constexpr std::string_view kRegister = "/clientauth/clientRegister";
  static constexpr std::string_view kLogin = "/clientauth/login";
  static constexpr std::string_view kEnterGame = "/gamefast/enterthegame";
  static constexpr std::string_view kSendSms = "/clientauth/sendMsgCode";
  static constexpr std::string_view kUpdateVersion = "/uploadfast/updateversion";
  static constexpr std::string_view kUpdatePassword = "/clientauth/updatePass";
  static constexpr std::string_view kRealName = "/clientauth/clientUserRealName";
  static constexpr std::string_view kGetAd = "/advertisementfast/getadapk";
  static constexpr std::string_view kShowReward = "/rewardfast/showrewardapk";
  static constexpr std::string_view kGetReward = "/rewardfast/getreward";
  static constexpr std::string_view kRecordAdFailure = "/advertisementfast/recordadfailure";

  // The size is written out by hand. A twelfth entry does not compile until it is raised; raising
  // it without adding a path leaves an empty view at the end, and isKnown would then accept an
  // empty path.
  static constexpr std::array<std::string_view, 11> kAll = {kRegister,       kLogin,       kEnterGame, kSendSms,
                                                            kUpdateVersion,  kUpdatePassword, kRealName, kGetAd,
                                                            kShowReward,     kGetReward,  kRecordAdFailure};

  // The whole text must match: a trailing slash or a query string makes a path unknown.
  static bool isKnown(std::string_view path);
  // A name without directory parts, for files the settings place in the data directory.
  static bool isPlainFileName(std::string_view name);
};

}  // namespace server
