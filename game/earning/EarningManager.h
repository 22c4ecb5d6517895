#pragma once
// The profit per second of the items on the grid. Every registered item adds
// its amount (its level's profit grown by the upgrades bought for that level)
// to the base profit. An upgrade of a level grows the amounts of its items
// already registered, and unregistering takes away what the item adds at that
// moment, so the base always equals the sum over the items on the grid (it
// used to drift below it, down to 0, after upgrades and merges). The real
// profit is the base with the earning ability and the coin boosts applied,
// recomputed after every change.
#include <string_view>
#include <vector>

#include "data/events/EventCallback.h"
#include "data/tables/ItemNodeData.h"
#include "engine/core/SingletonBehaviour.h"

class EarningManager : public engine::SingletonBehaviour<EarningManager> {
 public:
  double profit_data = 0;  // the earning ability's bonus, per cent
  int profit_unit = 0;
  std::vector<ItemNodeData> _DataInMining;
  // The upgrade count each entry of _DataInMining adds its amount at.
  std::vector<int> upgrades_in_base_;
  double _ProfitPerSec = 0;
  int _ProfitUnit = 0;
  double _RealProfitPerSec = 0;
  int _RealProfitUnit = 0;

  void Start() override;

  void RegisterData(const ItemNodeData& data);
  // Removes the first registration of the same level; nothing when there is none.
  void UnRegisterData(const ItemNodeData& data);
  // Adds the earning ability's per cent, then the coin boosts as they stand now.
  void GetRealEarning(double& value, int& unit) const;
  // The real profit as a cash text with two decimals (a view into the shared builder).
  std::string_view GetProfitPerSec() const;
  double ProfitPerSec() const { return _RealProfitPerSec; }
  int ProfitUnit() const { return _RealProfitUnit; }

  // Rereads the earning ability and recomputes the real profit (the UpdateEarningCoins event).
  void RefreshEarning();
  // Brings the registered items of a level (every level without one) to their
  // upgrade counts as saved now (the RefreshUpgradeItems event).
  void RefreshUpgrades(const int* level);
  // Asks the game screen, when there is one, to show the new profit.
  void RefreshProfitText();

  // One item's share of the base profit: its profit x upgrade coefficient ^ upgrades bought.
  static void GetItemProfit(const ItemNodeData& data, double& value, int& unit);
  static void GetItemProfit(const ItemNodeData& data, int upgrades, double& value, int& unit);
  // One idle cycle's pay: profit x cycle time, upgrades, every bonus; at least 1.
  void GetIdleEarning(const ItemNodeData& data, double& value, int& unit) const;
  // One tap's pay: a tenth of a cycle's profit with upgrades, no bonuses; at least 1.
  static void GetTapEarning(const ItemNodeData& data, double& value, int& unit);

 protected:
  void OnSingletonDestroy() override;

 private:
  void ReadProfitAbility();
  void UpdateRealProfit();

  EventCallback on_update_earning_;
  EventCallback on_refresh_upgrades_;
  bool listening_ = false;
};
