#pragma once
// The profit per second of the items on the grid. Every registered item adds
// its amount (its level's profit grown by the upgrades bought for that level
// at the moment of registration) to the base profit; unregistering subtracts
// the amount as it is at that moment, so an item whose level was upgraded in
// between takes away the larger amount. The real profit is the base with the
// earning ability and the coin boosts applied, recomputed after every change.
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
  // Asks the game screen, when there is one, to show the new profit.
  void RefreshProfitText();

  // One item's share of the base profit: its profit x upgrade coefficient ^ upgrades bought.
  static void GetItemProfit(const ItemNodeData& data, double& value, int& unit);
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
  bool listening_ = false;
};
