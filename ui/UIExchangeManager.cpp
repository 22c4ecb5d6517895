/*
 * Shows the rows of the exchange table as offers in a dialog and turns a press on one into a trade
 * through CocaExchange. Quote works out an offer from its table row, the earning profit and the
 * player's level; drawing, colouring and paying each call it anew, and no quote is stored here.
 * Start binds the views and subscribes RefreshView to the refresh events and to language changes,
 * and OnSingletonDestroy takes both back. While the dialog is shown, Update recolours the prices
 * every frame, whereas the texts wait for an event.
 */
#include "ui/UIExchangeManager.h"

#include <algorithm>
#include <string>

#include "data/enums/ActionEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/locale/ILocale.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "features/LocaleText.h"
#include "game/core/ApplicationManager.h"
#include "game/earning/EarningManager.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"
#include "game/shop/ShopView.h"
#include "game/sound/GameSound.h"
#include "ui/DialogHud.h"
#include "ui/UIGameManager.h"

using engine::ViewFind;

namespace {
constexpr engine::Color kAffordable = engine::Color::white();
constexpr engine::Color kTooDear = engine::Color::rgba8(255, 110, 100);

// Start and OnSingletonDestroy both walk this list, so an event added here is registered and
// removed alike.
constexpr ActionEnums::ActionID kRefreshOn[] = {ActionEnums::ActionID::RefreshUICoins,
                                                ActionEnums::ActionID::RefreshUICoca,
                                                ActionEnums::ActionID::UpdateEarningCoins};

// Whole hours read as hours, the rest as minutes rounded down: 7200 gives 2 hours, 5400 gives 90
// minutes. From 1 to 59 seconds the caption says 1 minute instead of 0.
std::string TimeCaption(engine::Engine& e, int seconds) {
  if (seconds % 3600 == 0) return LocaleText::Format(e, "Text_description_exchange_hours", seconds / 3600);
  return LocaleText::Format(e, "Text_description_exchange_minutes", std::max(1, seconds / 60));
}
}  // namespace

void UIExchangeManager::Bind() {
  engine::GameObject& root = gameObject();
  transform_hub = ViewFind::Object(root, "UIExchangeManagerHud");
  text_balance = ViewFind::Child<engine::Text>(root, "exchangeBalance");
  for (int i = 0; i < kOffers; ++i) {
    const std::string n = std::to_string(i);
    OfferView& v = offers[static_cast<size_t>(i)];
    v.row = ViewFind::Object(root, "exchangeOffer" + n);
    v.time = ViewFind::Child<engine::Text>(root, "exchangeTime" + n);
    v.price = ViewFind::Child<engine::Text>(root, "exchangePrice" + n);
    v.get = ViewFind::Child<engine::Text>(root, "exchangeGet" + n);
    v.button = ViewFind::Child<engine::Button>(root, "btnExchangeOffer" + n);
    // The index is captured by value, since the loop variable is gone by the time a press comes.
    if (v.button) v.button->addListener([this, i] { InteractExchange(i); });
  }
  if (auto* close = ViewFind::Child<engine::Button>(root, "btnCloseExchange"))
    close->addListener([this] {
      GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
      DisableHud();
    });
  if (transform_hub) transform_hub->setActive(false);
}

void UIExchangeManager::Start() {
  if (!transform_hub) Bind();
  if (auto* events = ActionEventDispatcher::InstanceIn(engine())) {
    // Changes that arrive while the dialog is closed are ignored; EnableHud redraws everything on
    // opening, so they still show up then.
    onChange_ = EventCallback([this](const std::any&) {
      if (IsShown()) RefreshView();
    });
    for (ActionEnums::ActionID id : kRefreshOn) events->RegisterEvent(id, onChange_);
  }
  if (auto* locale = engine().service<engine::ILocale>())
    localeListener_ = locale->addLanguageListener([this] { RefreshView(); });
}

void UIExchangeManager::OnSingletonDestroy() {
  if (auto* events = ActionEventDispatcher::InstanceIn(engine()))
    for (ActionEnums::ActionID id : kRefreshOn) events->RemoveEvent(id, onChange_);
  // An id of -1 means no language listener was registered, so there is nothing to remove.
  if (auto* locale = engine().service<engine::ILocale>(); locale && localeListener_ >= 0)
    locale->removeLanguageListener(localeListener_);
  localeListener_ = -1;
}

// Coins also grow without an event (idle cycles): the price colours follow each frame.
void UIExchangeManager::Update() {
  if (IsShown()) RefreshAffordable();
}

bool UIExchangeManager::IsShown() const { return DialogHud::IsShown(transform_hub); }

void UIExchangeManager::EnableHud() {
  GameSound::Play(engine(), AudioEnums::SoundId::DialogAppear);
  DialogHud::Open(engine(), *this, transform_hub);
  RefreshView();
}

void UIExchangeManager::DisableHud() { DialogHud::Close(engine(), *this, transform_hub); }

// The smaller of the layout's and the table's row counts: 5 table rows give 3, 2 give 2. The zero
// before the tables load makes Quote return an empty offer before it reaches GameTables::Get.
int UIExchangeManager::OfferCount() const {
  if (!GameTables::IsLoaded()) return 0;
  return std::min(kOffers, static_cast<int>(GameTables::Get().ExchangeData.rows.size()));
}

CocaExchange::Offer UIExchangeManager::Quote(int index) const {
  if (index < 0 || index >= OfferCount()) return {};
  // Without an EarningManager the offer is quoted for a profit of 0.
  double profit = 0;
  int unit = 0;
  // The base profit: a running boost does not make Coca dearer.
  if (const EarningManager* earning = EarningManager::InstanceIn(engine())) {
    profit = earning->_ProfitPerSec;
    unit = earning->_ProfitUnit;
  }
  return CocaExchange::Quote(GameTables::Get().ExchangeData.rows[static_cast<size_t>(index)], profit, unit,
                             PlayerData::Level);
}

bool UIExchangeManager::InteractExchange(int index) {
  // Sound and shake come before the outcome is known, so a refused press gets an answer too.
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  ApplicationManager* app = ApplicationManager::InstanceIn(engine());
  if (!app || index < 0 || index >= OfferCount()) return false;
  OfferView& v = offers[static_cast<size_t>(index)];
  if (v.button) ShopView::Shake(engine(), v.button->transform());
  // Quoted again at the press, so the trade uses the profit and level of this moment and not the
  // text last drawn.
  if (!CocaExchange::Exchange(*app, Quote(index))) return false;
  GameSound::Play(engine(), AudioEnums::SoundId::Coins);
  if (UIGameManager* screen = UIGameManager::InstanceIn(engine()); screen && screen->cocaIcon)
    ShopView::Shake(engine(), screen->cocaIcon->transform(), 0.3f);
  RefreshView();
  return true;
}

void UIExchangeManager::RefreshView() {
  if (!GameTables::IsLoaded()) return;
  NumberText numbers = NumberText::ForGame();
  if (text_balance) text_balance->text = numbers.AppendFromUnit(PlayerData::Coca, PlayerData::CocaUnit);
  const int count = OfferCount();
  for (int i = 0; i < kOffers; ++i) {
    OfferView& v = offers[static_cast<size_t>(i)];
    // Rows past the end of the table are hidden, and their texts are left as they were.
    if (v.row) v.row->setActive(i < count);
    if (i >= count) continue;
    const CocaExchange::Offer o = Quote(i);
    if (v.time) v.time->text = TimeCaption(engine(), GameTables::Get().ExchangeData.rows[static_cast<size_t>(i)].Seconds);
    if (v.price) v.price->text = numbers.AppendFromCashUnit(o.price, o.price_unit);
    if (v.get) v.get->text = "+" + std::string(numbers.AppendFromUnit(o.coca, o.coca_unit));
  }
  RefreshAffordable();
}

// Changes colours and no texts, which keeps the call from Update small. Amount and unit are
// compared together, as an amount says nothing without its unit. OfferCount is at most kOffers, so
// the index stays inside the offers array.
void UIExchangeManager::RefreshAffordable() {
  const int count = OfferCount();
  for (int i = 0; i < count; ++i) {
    engine::Text* price = offers[static_cast<size_t>(i)].price;
    if (!price) continue;
    const CocaExchange::Offer o = Quote(i);
    price->color = Helper::CanAfford(PlayerData::Coins, PlayerData::CoinUnit, o.price, o.price_unit) ? kAffordable
                                                                                                       : kTooDear;
  }
}
