#pragma once
// The Coca exchange, opened from the game screen's Coca counter: the balance
// and one row per offer of the exchange table (the coins it asks now, the
// Coca it gives), each with its button. A press pays and credits at once, or
// shows the not-enough message and changes nothing. Texts follow the
// language and the number notation; prices follow the profit while open.
#include <array>

#include "data/events/EventCallback.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/core/IDialog.h"
#include "game/shop/CocaExchange.h"

namespace engine {
class Button;
class GameObject;
class Text;
}

class UIExchangeManager : public engine::SingletonBehaviour<UIExchangeManager>, public IDialog {
 public:
  static constexpr int kOffers = 3;  // rows of the layout; table rows past them are not shown

  engine::GameObject* transform_hub = nullptr;
  engine::Text* text_balance = nullptr;
  struct OfferView {
    engine::GameObject* row = nullptr;
    engine::Text* time = nullptr;
    engine::Text* price = nullptr;
    engine::Text* get = nullptr;
    engine::Button* button = nullptr;
  };
  std::array<OfferView, kOffers> offers{};

  // Finds the elements under this object and wires the buttons.
  void Bind();
  void EnableHud() override;
  void DisableHud() override;
  bool IsShown() const;
  // The offer as it stands now (the profit and level of this moment); a zero offer past the table.
  CocaExchange::Offer Quote(int index) const;
  // Exchanges offer `index`; false when refused (nothing changed) or out of range.
  bool InteractExchange(int index);
  // Every text anew: balance, offers, their affordability.
  void RefreshView();

  void Start() override;
  void Update() override;

 protected:
  void OnSingletonDestroy() override;

 private:
  int OfferCount() const;
  void RefreshAffordable();
  EventCallback onChange_;
  int localeListener_ = -1;
};
