#pragma once
// Server-side settlement of rewarded videos, keyed by the remote address (the
// ad requests carry no account). An ad id opens one show report; a show report
// may offer one reward; a claim credits at most the offered amount, once. The
// first claim of a sequence restricts the address for a while; the reward
// panel's further videos of that sequence are not restricted.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>

#include "server/RewardClaim.h"
#include "server/ServerSettings.h"
#include "server/SqliteDatabase.h"

namespace server {

class AdSettlement {
 public:
  AdSettlement(SqliteDatabase& db, const ServerSettings& settings);

  // The "advertisement" object of an ad-id answer.
  nlohmann::ordered_json getAd(const std::string& addr, std::int64_t now);
  // The data keys of a show-report answer; throws ApiRefusal.
  nlohmann::ordered_json showReward(const std::string& addr, std::int64_t now, const std::string& adUpId,
                                    const std::string& ranCode, bool isClicked, std::int64_t ecpm);
  // Credits a claim to the ledger; throws ApiRefusal.
  void claim(const std::string& addr, std::int64_t now, const RewardClaim& claim, const std::string& userId);
  void recordFailure(const std::string& addr, const std::string& gameId, std::int64_t now);

  // Sum of credited coins for an address (tests, operators).
  std::int64_t creditedSpecies(const std::string& addr);

 private:
  struct Session {
    bool adOpen = false;         // an ad id was handed out and not yet reported
    std::string sequenceCode;    // code answered to the report that opened the current sequence
    std::string lastCode;        // code answered to the latest report
    bool offerOpen = false;
    std::int64_t offerSpecies = 0;
    std::int64_t offerLottery = 0;
    bool sequenceClaimed = false;       // the current sequence has started its restriction
    std::int64_t continuesUntil = 0;    // an ad id asked for until then continues the sequence
    bool adContinues = false;           // the open ad id continues the sequence
  };

  std::int64_t restrictedUntil(const std::string& addr, std::int64_t now);
  std::string freshCode();

  SqliteDatabase& db_;
  const ServerSettings& settings_;
  std::mutex mutex_;
  std::map<std::string, Session> sessions_;
  std::mt19937_64 rng_;
};

}  // namespace server
