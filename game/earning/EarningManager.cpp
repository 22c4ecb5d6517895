/*
 * Keeps a running base profit as a value and unit pair and derives the boosted profit from it.
 * Registering, unregistering and upgrade refreshes each adjust the base by single items' amounts,
 * then UpdateRealProfit copies it and runs the copy through GetRealEarning. The ability's bonus is
 * cached until RefreshEarning rereads it, while the coin boosts are read at each call. Idle and
 * tap pay are worked out from the item's data alone, without touching the base.
 */
#include "game/earning/EarningManager.h"

#include <algorithm>
#include <cmath>

#include "data/enums/EquipmentEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameData.h"
#include "game/earning/IEarningScreen.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"

namespace {
int UpgradesOf(const ItemNodeData& data) { return PlayerData::GetNumberUpgradeItemProfitCoefficient(data.Level); }

// The upgrade growth of an item level after n upgrades, in single precision.
double UpgradeFactor(const ItemNodeData& data, int n) {
  // With a coefficient of 1.5, two upgrades give 2.25 and none give 1, which leaves the profit as
  // it is.
  return static_cast<double>(std::pow(data.ProfitPerUpgradeCoefficient, static_cast<float>(n)));
}

double UpgradeFactor(const ItemNodeData& data) { return UpgradeFactor(data, UpgradesOf(data)); }

// Only unit 0 is raised: a value below 1 in a larger unit is still worth more than one coin.
void AtLeastOneCoin(double& value, int& unit) {
  if (unit == 0 && value < 1) value = 1;
}
}  // namespace

void EarningManager::Start() {
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) {
    // The callbacks are kept as members because OnSingletonDestroy needs the same objects to
    // remove them.
    on_update_earning_ = EventCallback([this](const std::any&) {
      RefreshEarning();
      RefreshProfitText();
    });
    events->RegisterEvent(ActionEnums::ActionID::UpdateEarningCoins, on_update_earning_);
    on_refresh_upgrades_ = EventCallback([this](const std::any& arg) {
      // The pointer form of any_cast yields null when the event carries no int, and
      // RefreshUpgrades takes null as every level.
      RefreshUpgrades(std::any_cast<int>(&arg));
      RefreshProfitText();
    });
    events->RegisterEvent(ActionEnums::ActionID::RefreshUpgradeItems, on_refresh_upgrades_);
    listening_ = true;
  }
  RefreshEarning();
  RefreshProfitText();
}

void EarningManager::OnSingletonDestroy() {
  // Stays false when Start found no dispatcher, so callbacks that were never registered are not
  // removed.
  if (!listening_) return;
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) {
    events->RemoveEvent(ActionEnums::ActionID::UpdateEarningCoins, on_update_earning_);
    events->RemoveEvent(ActionEnums::ActionID::RefreshUpgradeItems, on_refresh_upgrades_);
  }
  listening_ = false;
}

void EarningManager::ReadProfitAbility() {
  // Cleared first, so that without GameData the bonus is 0 per cent and not a stale one.
  profit_data = 0;
  profit_unit = 0;
  if (const GameData* data = GameData::InstanceIn(engine()))
    data->GetProfit(EquipmentEnums::AbilityId::IncreaseEarnCoins, profit_data, profit_unit);
}

// Starts again from the base each time; applying the bonuses to the last real profit would
// compound them.
void EarningManager::UpdateRealProfit() {
  _RealProfitPerSec = _ProfitPerSec;
  _RealProfitUnit = _ProfitUnit;
  GetRealEarning(_RealProfitPerSec, _RealProfitUnit);
}

void EarningManager::RefreshEarning() {
  ReadProfitAbility();
  UpdateRealProfit();
}

void EarningManager::RefreshProfitText() {
  if (auto* screen = engine().findObjectOfType<IEarningScreen>()) screen->UpdateTextProfitPerSec();
}

void EarningManager::GetItemProfit(const ItemNodeData& data, double& value, int& unit) {
  GetItemProfit(data, UpgradesOf(data), value, unit);
}

void EarningManager::GetItemProfit(const ItemNodeData& data, int upgrades, double& value, int& unit) {
  value = static_cast<double>(data.ProfitPerSec) * UpgradeFactor(data, upgrades);
  unit = data.ProfitPerSecUnit;
  Helper::FixUnit(value, unit);
}

void EarningManager::RegisterData(const ItemNodeData& data) {
  _DataInMining.push_back(data);
  // This list must stay in step with _DataInMining: it records the count the amount was added at,
  // whatever is bought later.
  upgrades_in_base_.push_back(UpgradesOf(data));
  double value;
  int unit;
  GetItemProfit(data, upgrades_in_base_.back(), value, unit);
  Helper::AddValue(_ProfitPerSec, _ProfitUnit, value, unit);
  UpdateRealProfit();
}

void EarningManager::UnRegisterData(const ItemNodeData& data) {
  const auto it = std::find_if(_DataInMining.begin(), _DataInMining.end(),
                               [&](const ItemNodeData& d) { return d.Level == data.Level; });
  if (it == _DataInMining.end()) return;
  const auto index = it - _DataInMining.begin();
  double value;
  int unit;
  // Uses the stored copy and its recorded count, not the argument and today's upgrades, so what is
  // taken away is what was added. It must run before the erase below, which invalidates the
  // iterator.
  GetItemProfit(*it, upgrades_in_base_[static_cast<size_t>(index)], value, unit);
  _DataInMining.erase(it);
  upgrades_in_base_.erase(upgrades_in_base_.begin() + index);
  // The base sits in the upper form and the item's amount may carry a larger
  // unit than what remains of it, so the amounts themselves are subtracted.
  Helper::MinusAmount(_ProfitPerSec, _ProfitUnit, value, unit);
  UpdateRealProfit();
}

void EarningManager::RefreshUpgrades(const int* level) {
  bool changed = false;
  for (size_t i = 0; i < _DataInMining.size(); ++i) {
    const ItemNodeData& d = _DataInMining[i];
    if (level && d.Level != *level) continue;
    const int now = UpgradesOf(d);
    if (now == upgrades_in_base_[i]) continue;
    double grown, was;
    int grownUnit, wasUnit;
    GetItemProfit(d, now, grown, grownUnit);
    GetItemProfit(d, upgrades_in_base_[i], was, wasUnit);
    // The new amount goes in before the old one comes out, so the base does not drop to nothing in
    // between when this is the only item.
    Helper::AddValue(_ProfitPerSec, _ProfitUnit, grown, grownUnit);
    Helper::MinusAmount(_ProfitPerSec, _ProfitUnit, was, wasUnit);
    upgrades_in_base_[i] = now;
    changed = true;
  }
  if (changed) UpdateRealProfit();
}

void EarningManager::GetRealEarning(double& value, int& unit) const {
  Helper::AddPercents(value, unit, profit_data, profit_unit);
  const double coins = Contains::MultiRewardFromCoins;
  const double wheel = Contains::MultiRewardFromLuckyWheel;
  // The two boosts add up and do not multiply each other: 150 after the ability, with a coin boost
  // of 1 and a wheel boost of 2, becomes 150 + 150 + 300 = 600.
  value = value + value * coins + value * wheel;
  Helper::FixUnit(value, unit);
}

std::string_view EarningManager::GetProfitPerSec() const {
  return NumberText::ForGame().AppendFromCashUnit(_RealProfitPerSec, _RealProfitUnit, 2);
}

void EarningManager::GetIdleEarning(const ItemNodeData& data, double& value, int& unit) const {
  value = static_cast<double>(data.ProfitPerSec) * static_cast<double>(data.PerCircleTime);
  unit = data.ProfitPerSecUnit;
  Helper::FixNumber(value, unit);
  value *= UpgradeFactor(data);
  GetRealEarning(value, unit);
  AtLeastOneCoin(value, unit);
}

void EarningManager::GetTapEarning(const ItemNodeData& data, double& value, int& unit) {
  value = static_cast<double>(data.ProfitPerSec) * static_cast<double>(data.PerCircleTime) * 0.1;
  unit = data.ProfitPerSecUnit;
  Helper::FixNumber(value, unit);
  value *= UpgradeFactor(data);
  Helper::FixUnit(value, unit);
  // A profit of 1 with a cycle of 3 seconds gives 0.3 before upgrades, which without any would pay
  // 1 in unit 0.
  AtLeastOneCoin(value, unit);
}
