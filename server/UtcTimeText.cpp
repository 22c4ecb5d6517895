/*
 * Formats Unix seconds as UTC date-time text by calendar arithmetic alone, independent of the
 * process time zone.
 */
#include "server/UtcTimeText.h"

#include <fmt/format.h>

#include <chrono>

namespace server {

std::string UtcTimeText::format(std::int64_t unixSeconds) {
  using namespace std::chrono;
  const sys_seconds t{seconds{unixSeconds}};
  // floor rounds down before 1970 too: -1 gives 1969-12-31 23:59:59.
  const sys_days day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> hms{t - day};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count());
}

}  // namespace server
