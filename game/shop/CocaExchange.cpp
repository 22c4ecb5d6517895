/*
 * Prices a trade of coins for Coca and carries it out. Quote works only from the row and the
 * earning figures it is given, so its offer can be shown first and then handed unchanged to
 * Exchange, which takes the coins and credits the Coca.
 */
#include "game/shop/CocaExchange.h"

#include <algorithm>

#include "data/enums/ActionEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/save/PlayerData.h"
#include "engine/core/Engine.h"
#include "game/core/ApplicationManager.h"
#include "game/number/Helper.h"

CocaExchange::Offer CocaExchange::Quote(const ExchangeData::ExchangeProperty& row, double profit, int profitUnit,
                                        int level) {
  Offer o;
  Helper::GetRealExchangeCoins(o.price, o.price_unit, row.Seconds, 0, std::max(0.0, profit), profitUnit);
  // Compared together with the units, since the bare values say nothing when the units differ.
  if (Helper::CompareAmounts(o.price, o.price_unit, row.MinPrice, row.MinPriceUnit) < 0) {
    o.price = row.MinPrice;
    o.price_unit = row.MinPriceUnit;
    Helper::FixUnit(o.price, o.price_unit);
  }
  // A level below 1 counts as 1: a row of 5 Coca gives 5 at level 0 and 15 at level 3.
  o.coca = row.Coca * std::max(1, level);
  Helper::FixUnit(o.coca, o.coca_unit);
  return o;
}

bool CocaExchange::Exchange(ApplicationManager& app, const Offer& offer) {
  using C = CurrencyEnums::CurrencyId;
  if (!app.IsMinusCurrency(offer.price, offer.price_unit, C::Cash)) {
    app.AlertNotEnoughCurrency(C::Cash);
    return false;
  }
  Helper::AddValue(PlayerData::Coca, PlayerData::CocaUnit, offer.coca, offer.coca_unit);
  PlayerData::SaveCoca();
  if (auto* events = ActionEventDispatcher::InstanceIn(app.engine())) {
    events->PostEvent(ActionEnums::ActionID::RefreshUICoins);
    events->PostEvent(ActionEnums::ActionID::RefreshUICoca);
  }
  return true;
}
