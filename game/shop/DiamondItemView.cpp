/*
 * Fills one pack's elements from its record and turns a press into a call of onBuy. Bind has to
 * run before Init, which writes only to the elements Bind found and skips a missing one.
 */
#include "game/shop/DiamondItemView.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "game/shop/ShopView.h"

using engine::ViewFind;

void DiamondItemView::Bind() {
  engine::GameObject& root = gameObject();
  _TextValue = ViewFind::Child<engine::Text>(root, "freePackValue");
  _TextSalePercents = ViewFind::Child<engine::Text>(root, "freePackSaleText");
  _TransformSale = ViewFind::Object(root, "freePackSale");
  _Button = ViewFind::Child<engine::Button>(root, "btnFreeDiamonds");
  if (_Button) _Button->addListener([this] { DoBuy(); });
}

void DiamondItemView::Init() {
  if (_TextValue) _TextValue->text = std::to_string(_IapData.Value);
  if (_TextSalePercents) _TextSalePercents->text = _IapData.SalePercents;
  if (_TransformSale) _TransformSale->setActive(!_IapData.SalePercents.empty());
}

void DiamondItemView::SetLocked(bool locked) {
  IsLocked = locked;
  if (_Button) _Button->interactable = !locked;
}

void DiamondItemView::DoBuy() {
  ShopView::Sound(engine(), AudioEnums::SoundId::TapOnButton);
  // Tested here as well as on the button, so a call that arrives while the pack is locked ends
  // with the sound alone.
  if (IsLocked) return;
  if (onBuy) onBuy(_IapData);
}
