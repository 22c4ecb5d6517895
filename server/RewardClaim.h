#pragma once
// What a reward claim asks for.
#include <cstdint>
#include <string>

namespace server {

struct RewardClaim {
  bool deductTimes = false;
  std::int64_t ecpm = 0;
  std::string adUpId;
  std::int64_t species = 0;
  std::int64_t lotteryTicket = 0;
};

}  // namespace server
