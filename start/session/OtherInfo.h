#pragma once
// Feature switches of the publisher layer.
#include <cstdint>

namespace ConstValue {

struct OtherInfo {
  // A user without a registered identity card must pass the real-name panel first.
  static inline bool mIsOpneRealName = true;
  // Seconds before another SMS code may be requested.
  static inline int32_t smsTime = 60;
};

}  // namespace ConstValue
