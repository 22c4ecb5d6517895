/*
 * Builds four pool entries, each pairing a pool kind with a factory that makes an object with one
 * visible component: a sprite for the flying icons, a world text for the rising amounts. Only the
 * look is fixed here, and the texts start empty.
 */
#include "game/earning/CurrencyFxPrefabs.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/WorldText.h"

namespace {
using PoolId = PoolEnums::PoolId;

constexpr engine::Color kGold{1.0f, 0.84f, 0.2f, 1};
constexpr int kFlyingOrder = 300;  // above the grid, the turrets and the enemies

PoolRegister::PoolPrefab Icon(const char* name, const char* sprite, float size) {
  // The name and sprite are captured as plain pointers, so pass literals or text that outlives the
  // returned factory.
  return [name, sprite, size](engine::Engine& e, engine::Transform* parent) {
    engine::GameObject& go = e.createObject(name, parent);
    auto& r = go.addComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.size = {size, size};
    r.sortingOrder = kFlyingOrder;
    return &go;
  };
}

PoolRegister::PoolPrefab RisingText(const char* name, float fontSize) {
  return [name, fontSize](engine::Engine& e, engine::Transform* parent) {
    engine::GameObject& go = e.createObject(name, parent);
    auto& t = go.addComponent<engine::WorldText>();
    t.fontSize = fontSize;
    t.color = kGold;
    t.sortingOrder = kFlyingOrder + 10;
    // Room reserved here lets amounts of up to 32 characters be written later without allocating.
    t.text.reserve(32);
    return &go;
  };
}

}  // namespace

std::vector<PoolRegister::PoolData> CurrencyFxPrefabs::Entries() {
  return {
      {PoolId::FxItem_Coins, Icon("FxItem_Coins", "coin", 0.45f), 12, true},
      {PoolId::FxItem_Diamond, Icon("FxItem_Diamond", "diamond", 0.45f), 10, true},
      {PoolId::FxRaiseGold, RisingText("FxRaiseGold", 0.35f), 16, true},
      {PoolId::FxUIRaiseGold, RisingText("FxUIRaiseGold", 0.45f), 4, true},
  };
}
