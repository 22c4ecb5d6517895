/*
 * Takes a price from the saved diamonds, then posts the refresh; a negative price is refused
 * because subtracting it would add diamonds.
 */
#include "features/DiamondWallet.h"

#include "data/enums/ActionEnums.h"
#include "data/events/ActionManagerExtension.h"
#include "data/save/PlayerData.h"

bool DiamondWallet::Spend(engine::Engine&, int price) {
  if (price < 0 || PlayerData::Diamonds < price) return false;
  PlayerData::Diamonds -= price;
  PlayerData::SaveDiamonds();
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::RefreshUIDiamonds);
  return true;
}
