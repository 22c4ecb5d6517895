#pragma once
// A pack record of the diamond shop (configuration): what it is and how many
// diamonds it holds.
#include <cstdint>
#include <string>

struct IAPData {
  enum class IapType : int32_t { FreeAds = 2 };
  IapType TypeIap = IapType::FreeAds;
  int Value = 20;
  std::string SalePercents;  // the badge's note; no badge when empty
};
