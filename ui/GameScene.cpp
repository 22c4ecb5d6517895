/*
 * Assembles the game scene in code: backdrop, pools, grid, combat, the game screen, shops, dialogs
 * and bonus. One object holds most managers, while the views come from layouts and sit on canvases
 * ordered from the game screen up to the banner. Managers and views are joined by pointers, button
 * listeners and callback hooks set here, so combat, for example, reaches the grid and the ads
 * without knowing them. The order of the steps in build matters, because later ones use the
 * objects and components that earlier ones made.
 */
#include "ui/GameScene.h"

#include <functional>
#include <string>
#include <vector>

#include "ads/RewardVideoButton.h"
#include "ads/facade/AdManagerExtension.h"
#include "ads/facade/AdsManager.h"
#include "data/enums/PoolEnums.h"
#include "data/enums/TagEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/events/MissionEventDispatcher.h"
#include "data/pool/PoolManager.h"
#include "data/pool/PoolRegister.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/view/Camera.h"
#include "game/combat/CombatScene.h"
#include "game/combat/GameActionManager.h"
#include "game/combat/WeaponBehaviour.h"
#include "features/FeatureScene.h"
#include "game/core/ApplicationManager.h"
#include "game/enemy/DeathLine.h"
#include "game/enemy/EnemyManager.h"
#include "game/enemy/RoundFlow.h"
#include "game/grid/GameHooks.h"
#include "game/level/LevelPlayerManager.h"
#include "game/message/MessageManager.h"
#include "game/reward/UIUnlockManager.h"
#include "game/reward/UnlockManager.h"
#include "game/grid/GameHooks.h"
#include "game/shop/BoostManager.h"
#include "game/shop/BoostProperty.h"
#include "game/shop/DiamondManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/UIDiamondManager.h"
#include "game/shop/UIEquipmentView.h"
#include "game/shop/UIItemView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ViewFind.h"
#include "game/message/UIMessageManager.h"
#include "game/earning/CurrencyEffects.h"
#include "game/earning/CurrencyFxPrefabs.h"
#include "game/earning/EarningManager.h"
#include "game/earning/GameIdleAction.h"
#include "game/grid/BasePlaneComponent.h"
#include "game/grid/BoxBehaviour.h"
#include "game/grid/FxGridBurst.h"
#include "game/grid/GameManager.h"
#include "game/grid/NodeGridComponent.h"
#include "features/BonusManager.h"
#include "features/FxMoving.h"
#include "features/MoreCashManager.h"
#include "features/SpeedUpManager.h"
#include "features/UIWheelLucky.h"
#include "features/WheelLuckyManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/WorldText.h"
#include "data/save/PlayerData.h"
#include "data/constants/GameConfig.h"
#include "start/KivoHome.h"
#include "start/LoadingManager.h"
#include "ui/PresentationScene.h"
#include "ui/UIGameManager.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Pool = PoolEnums::PoolId;

// Canvases above the game screen: the round panels, dialogs, then the message banner.
constexpr int kRoundCanvas = 5;
// Set to false, this lets the enemies come at once, as the hook in wireCombat then no longer asks
// whether the tutorial is done.
constexpr bool kTutorialInGame = true;
constexpr int kDialogCanvas = 10;
constexpr int kBannerCanvas = 20;

// World draw order, back to front.
enum Order { kBackdrop = -20, kCellGlow = 0, kCellFace = 1, kCellIcon = 2, kLock = 3, kItem = 4, kBadge = 8, kFx = 9,
             kStar = 20 };

// Makes a child object that draws one picture and returns its renderer, so callers can keep a
// pointer to it or to its transform. With no parent, as in the backdrop, the local position is the
// world position.
engine::SpriteRenderer& sprite(engine::Engine& e, const std::string& name, engine::Transform* parent,
                               const std::string& id, Vec3 local, Vec2 size, Color color, int order) {
  engine::GameObject& go = e.createObject(name, parent);
  go.transform().setLocalPosition(local);
  auto& s = go.addComponent<engine::SpriteRenderer>();
  s.sprite = id;
  s.size = size;
  s.color = color;
  s.sortingOrder = order;
  return s;
}

constexpr float kLift = GameScene::kCellHeight * 0.5f;  // pictures stand half a cell above the logical position

// Splits the view at the death line. With a top of 8 and a line at -2, the battlefield is centred
// at 3 and 10 high (-2 to 8), and the ground is centred at -5 and 6 high (-8 to -2), so the two
// meet without a gap.
void buildBackdrop(engine::Engine& e) {
  const float top = GameScene::kCameraHalfHeight, line = GameScene::kDeathLineY;
  sprite(e, "Battlefield", nullptr, "square", {0, (top + line) * 0.5f, 0}, {7.4f, top - line},
         Color::rgba8(30, 43, 79), kBackdrop);
  // The four lanes stand at x = -2.7, -0.9, 0.9 and 2.7, evenly spaced about the centre, one order
  // above the battlefield so that it does not cover them.
  for (int i = 0; i < 4; ++i)  // faint lanes where the enemies come down
    sprite(e, "Lane", nullptr, "square", {-2.7f + 1.8f * i, (top + line) * 0.5f, 0}, {0.04f, top - line},
           Color::rgba8(60, 78, 128, 120), kBackdrop + 1);
  sprite(e, "Ground", nullptr, "square", {0, (line - top) * 0.5f, 0}, {7.4f, top + line}, Color::rgba8(36, 58, 44),
         kBackdrop);
}

// Builds one grid cell and hands its parts to the cell component. The grid receives this function
// as its cell maker, so the component's pointers must all be set by the time it returns.
engine::GameObject* makeCell(engine::Engine& e, engine::Transform* parent) {
  engine::GameObject& go = e.createObject("Cell", parent);
  auto& cell = go.addComponent<NodeGridComponent>();
  const float w = GameScene::kCellWidth, h = GameScene::kCellHeight;
  // The cell points into the shared tables and does not copy them. When no tables are loaded the
  // pointer is left alone, so the scene can still be built.
  if (GameTables::IsLoaded()) cell._ItemNodeImage = &GameTables::Get().NumberIcon;
  // The outline is 0.14 larger than the face and drawn behind it, so only a rim of 0.07 shows on
  // each side.
  cell._TransformOutlineSelect =
      &sprite(e, "Outline", &go.transform(), "ui_panel", {0, kLift, 0}, {w + 0.14f, h + 0.14f},
              Color::rgba8(255, 216, 74), kCellGlow).transform();
  cell.transform_face =
      &sprite(e, "Face", &go.transform(), "ui_panel", {0, kLift, 0}, {w, h}, Color::rgba8(58, 98, 70), kCellFace)
           .transform();
  cell._TransformIconBack =
      &sprite(e, "IconBack", &go.transform(), "ui_round", {0, kLift, 0}, {0.7f, 0.7f}, Color{0, 0, 0, 0.25f},
              kCellIcon).transform();
  cell.sprite_renderer = &sprite(e, "Icon", &go.transform(), "turret_1", {0, kLift, 0}, {0.9f, 0.9f},
                                 Color{1, 1, 1, NodeGridComponent::kIconAlpha}, kCellIcon);
  // The three lock pictures share one parent, so the cell can show or hide the whole lock through
  // a single transform.
  engine::GameObject& lock = e.createObject("Lock", &go.transform());
  lock.transform().setLocalPosition({0, kLift, 0});
  sprite(e, "Shade", &lock.transform(), "ui_panel", {0, 0, 0}, {w, h}, Color::rgba8(20, 26, 30, 200), kLock);
  sprite(e, "Shackle", &lock.transform(), "ui_ring", {0, 0.1f, 0}, {0.32f, 0.36f}, Color::rgba8(170, 176, 186), kLock);
  sprite(e, "Body", &lock.transform(), "ui_button", {0, -0.08f, 0}, {0.42f, 0.3f}, Color::rgba8(170, 176, 186), kLock);
  cell.transform_lock = &lock.transform();
  engine::GameObject& badge = e.createObject("Level", &go.transform());
  // Puts the centre of the badge 0.16 inside the left and top edges of the cell. The height
  // includes kLift because the face is raised by the same amount.
  badge.transform().setLocalPosition({-w * 0.5f + 0.16f, kLift + h * 0.5f - 0.16f, 0});
  cell.level_badge = &sprite(e, "Badge", &badge.transform(), "badge_1", {0, 0, 0}, {0.3f, 0.3f}, Color::white(), kBadge);
  cell.transform_level_group = &badge.transform();
  return &go;
}

// Makes one turret for the pools. The level picks the picture by name, turret_1 for level 1, so
// each pooled level needs a sprite with that name.
engine::GameObject* makeItem(engine::Engine& e, engine::Transform* parent, int level) {
  engine::GameObject& go = e.createObject("Item_" + std::to_string(level), parent);
  auto& item = go.addComponent<BasePlaneComponent>();
  item.sprite_renderer = &sprite(e, "Turret", &go.transform(), "turret_" + std::to_string(level), {0, kLift, 0},
                                 {0.92f, 0.92f}, Color::white(), kItem);
  item.transform_renderer = &item.sprite_renderer->transform();
  engine::GameObject& muzzle = e.createObject("Muzzle", &go.transform());
  // The picture is 0.92 high, so 0.45 above its centre puts the muzzle just inside its top edge,
  // where the shots should leave the turret.
  muzzle.transform().setLocalPosition({0, kLift + 0.45f, 0});
  auto& weapon = go.addComponent<WeaponBehaviour>();
  weapon.transform_holder = {&muzzle.transform()};
  weapon.min_angle_each_bullet = 6;
  weapon.max_angle_each_bullet = 10;
  item.weapon_behaviour = &weapon;
  return &go;
}

// The root stays at the logical position while the picture is lifted by half a cell, as with
// turrets, so a box and a turret line up in the same cell.
engine::GameObject* makeBox(engine::Engine& e, engine::Transform* parent) {
  engine::GameObject& go = e.createObject("Box", parent);
  auto& box = go.addComponent<BoxBehaviour>();
  box._SpriteBox = &sprite(e, "Sprite", &go.transform(), "box_randombox", {0, kLift, 0}, {0.8f, 0.8f}, Color::white(), kItem);
  if (GameTables::IsLoaded()) box._BoxData = &GameTables::Get().BoxData;
  return &go;
}

// Returns a maker to be run later, not an object. It captures by value because the arguments are
// gone by then; the sprite id is kept as a bare pointer, so it must be a literal or another string
// that lives as long as the maker.
PoolRegister::PoolPrefab burst(Pool kind, const char* id, float size, Color color, int order = kFx) {
  return [=](engine::Engine& e, engine::Transform* parent) {
    engine::GameObject& go = e.createObject(PoolEnums::GetPoolName(kind), parent);
    auto& fx = go.addComponent<FxGridBurst>();
    fx.poolId = kind;
    fx.sprite = &sprite(e, "Sprite", &go.transform(), id, {0, kLift, 0}, {size, size}, color, order);
    return &go;
  };
}

// Collects a maker for each kind of pooled object, then gives the whole list to one register. A
// new pooled effect or row needs an entry here before it can be taken from its pool.
void buildPools(engine::Engine& e, engine::GameObject& managers) {
  std::vector<PoolRegister::PoolData> data;
  // Each maker captures its own copy of the level. A reference to the loop variable would be
  // dangling by the time the pool calls the maker.
  for (int level = 1; level <= 30; ++level)
    data.push_back({PoolEnums::ItemOfLevel(level),
                    [level](engine::Engine& en, engine::Transform* p) { return makeItem(en, p, level); },
                    level <= 6 ? 3 : 1, true});
  data.push_back({Pool::BaseItemBox, makeBox, 4, true});
  for (auto& entry : CurrencyFxPrefabs::Entries()) data.push_back(std::move(entry));
  data.push_back({Pool::FxExplode_Firework,
                  burst(Pool::FxExplode_Firework, "fx_firework", 1.0f, Color{1, 0.8f, 0.3f, 1}), 6, true});
  data.push_back({Pool::FxTapCoins, burst(Pool::FxTapCoins, "fx_coins", 0.9f, Color{1, 0.85f, 0.3f, 1}), 3, true});
  data.push_back({Pool::FxSunshine, burst(Pool::FxSunshine, "fx_sun", 1.6f, Color{1, 0.95f, 0.6f, 1}), 2, true});
  data.push_back({Pool::FxTapFlower, burst(Pool::FxTapFlower, "fx_flower", 1.0f, Color{1, 0.7f, 0.9f, 1}), 2, true});
  data.push_back({Pool::FxTapBox, burst(Pool::FxTapBox, "fx_box", 1.1f, Color{0.8f, 1, 1, 1}), 2, true});
  data.push_back({Pool::FxUIDisplaySpeedUp,
                  [](engine::Engine& en, engine::Transform* p) {
                    // burst returns a maker, which is called on the spot so that the finished
                    // effect can be adjusted before the pool receives it.
                    engine::GameObject* go =
                        burst(Pool::FxUIDisplaySpeedUp, "icon_speed_up", 2.4f, Color::white(), kStar)(en, p);
                    auto* fx = go->getComponent<FxGridBurst>();
                    fx->spinDegrees = 0;  // the icon stays upright, growing and fading at the centre
                    fx->seconds = 0.9;
                    return go;
                  },
                  1, true});
  data.push_back({Pool::FxStarExp,
                  [](engine::Engine& en, engine::Transform* p) {
                    engine::GameObject& go = en.createObject("FxStarExp", p);
                    sprite(en, "Star", &go.transform(), "star", {0, 0, 0}, {0.5f, 0.5f}, Color::white(), kStar);
                    return &go;
                  },
                  2, true});
  data.push_back({Pool::InteractBoostView,
                  [](engine::Engine& en, engine::Transform* p) {
                    engine::GameObject& row = en.subsystem<engine::LayoutLoader>().build("UIBoostView", p);
                    row.addComponent<BoostProperty>();
                    return &row;
                  },
                  0, true});
  data.push_back({Pool::InteractEquipmentView,
                  [](engine::Engine& en, engine::Transform* p) {
                    engine::GameObject& row = en.subsystem<engine::LayoutLoader>().build("UIEquipmentView", p);
                    row.addComponent<UIEquipmentView>();
                    return &row;
                  },
                  0, true});
  engine::GameObject& pools = e.createObject("Pools", &managers.transform());
  // The object is inactive while the register is added and is switched on afterwards, so whatever
  // runs on activation finds the pool list already in place.
  pools.setActive(false);
  pools.addComponent<PoolRegister>(std::move(data));
  pools.setActive(true);
}

// A button that the layout lacks is passed over without an error, so after an element is renamed
// the press simply does nothing. The names here must match those in the layout files.
void onClick(engine::GameObject& root, const char* name, std::function<void()> f) {
  if (auto* b = engine::ViewFind::Child<engine::Button>(root, name)) b->addListener(std::move(f));
}

// Keeps the shop's logic with the managers and its view on a canvas of its own. The game screen
// must already carry a bound UIGameManager, whose notice marks are handed over here. The returned
// view lets the diamond shop attach to a button inside it.
engine::GameObject& buildShop(engine::Engine& e, engine::GameObject& managers, engine::GameObject& screen) {
  engine::GameObject& ui = e.subsystem<engine::LayoutLoader>().build("UIShopManager");
  ui.addComponent<engine::Canvas>().sortingOrder = kDialogCanvas;
  auto& shop = managers.addComponent<ShopManager>();
  shop.transform_item_shop = engine::ViewFind::Object(ui, "itemShop");
  shop.transform_equipment_shop = engine::ViewFind::Object(ui, "equipmentShop");
  if (engine::GameObject* list = engine::ViewFind::Object(ui, "equipmentList")) shop.transform_equipment_content = &list->transform();
  auto& item = ui.addComponent<UIItemView>();
  item.Bind(ui);
  shop._ItemView = &item;
  auto* game = screen.getComponent<UIGameManager>();
  shop.transform_notice_shop = game->transform_notice_shop;
  shop.transform_notice_equipments = game->transform_notice_equipments;
  shop.onItemShopClosed = [game](int level) {
    // The quick-buy level follows the level reported when the item shop closes: with 3 set, a 4
    // changes it. Zero, a negative level or the level already set leaves the screen alone.
    if (level > 0 && level != game->level_buying) game->SetLevelBuying(level);
  };
  // The listeners hold a reference to the shop manager, so the manager has to live as long as the
  // buttons do.
  onClick(ui, "btnShopClose", [&shop] { shop.InteractClose(); });
  onClick(ui, "btnEquipmentClose", [&shop] { shop.InteractClose(); });
  onClick(screen, "btnShop", [&shop] { shop.EnableItemShop(); });
  onClick(screen, "btnEquipment", [&shop] { shop.EnableEquipmentShop(); });
  return ui;
}

// Takes the item shop's view as well as the game screen, because the diamond shop opens from a
// button in either. It therefore has to run after buildShop.
void buildDiamondShop(engine::Engine& e, engine::GameObject& managers, engine::GameObject& screen,
                      engine::GameObject& itemShop) {
  engine::GameObject& ui = e.subsystem<engine::LayoutLoader>().build("UIDiamondManager");
  ui.addComponent<engine::Canvas>().sortingOrder = kDialogCanvas;
  auto& view = ui.addComponent<UIDiamondManager>();
  view.Bind();
  auto& shop = managers.addComponent<DiamondManager>();
  shop._UiDiamondManager = &view;
  onClick(ui, "btnDiamondClose", [&shop] { shop.InteractClose(); });
  onClick(screen, "btnAddDiamonds", [&shop] { shop.EnableHud(); });
  onClick(itemShop, "btnDiamondShop", [&shop] { shop.EnableHud(); });
}

void buildBoostShop(engine::Engine& e, engine::GameObject& managers, engine::GameObject& screen) {
  engine::GameObject& ui = e.subsystem<engine::LayoutLoader>().build("UIBoostManager");
  ui.addComponent<engine::Canvas>().sortingOrder = kDialogCanvas;
  auto& shop = managers.addComponent<BoostManager>();
  shop.transform_hub = engine::ViewFind::Object(ui, "boostHud");
  // Only the hud inside the view is hidden, and the canvas around it stays active, so the manager
  // can show the shop again by switching that one object.
  if (shop.transform_hub) shop.transform_hub->setActive(false);
  if (engine::GameObject* list = engine::ViewFind::Object(ui, "boostList")) shop.transform_grid_content = &list->transform();
  onClick(ui, "btnBoostClose", [&shop] { shop.InteractClose(); });
  if (auto* boosts = engine::ViewFind::Child<engine::Button>(screen, "btnBoosts")) {
    boosts->interactable = true;
    boosts->addListener([&shop] { shop.InteractOpen(); });
  }
}

// Gives the combat code its places in world units, derived from the same constants as the
// backdrop, so the line that enemies must not pass lies where the ground is drawn.
CombatLayout CombatLayout_() {
  CombatLayout layout;
  // One unit above the top edge of the camera's view, so the enemies appear out of sight and move
  // in.
  layout.spawn_centre = {0, GameScene::kCameraHalfHeight + 1.0f, 0};
  layout.spawn_width = 6.0f;
  // The middle of the battlefield raised by 0.6. With a top of 8 and a line at -2, that is 3 + 0.6
  // = 3.6.
  layout.boss_centre = {0, (GameScene::kCameraHalfHeight + GameScene::kDeathLineY) * 0.5f + 0.6f, 0};
  layout.death_line_y = GameScene::kDeathLineY;
  layout.death_line_width = 7.4f;
  layout.hit_top = GameScene::kFightTop;
  return layout;
}

// Null passes straight through: without a button, a "Text" child or a text component the result is
// null, so the caller need not check the button first.
engine::Text* buttonLabel(engine::Button* button) {
  engine::GameObject* label = button ? button->gameObject().findChild("Text") : nullptr;
  return label ? label->getComponent<engine::Text>() : nullptr;
}

// Connects the level-up layout to its manager. The fields for parts the layout lacks are set to
// null or left unset, and each of the two reward buttons gets its listener only if it exists.
void buildLevelPanel(engine::Engine& e, LevelPlayerManager& panel) {
  engine::GameObject& hub = e.subsystem<engine::LayoutLoader>().build("PanelLevelUp");
  hub.addComponent<engine::Canvas>().sortingOrder = kDialogCanvas;
  panel.transform_hub = &hub.transform();
  if (auto* board = engine::ViewFind::Object(hub, "board")) panel.transform_board = &board->transform();
  if (auto* badge = engine::ViewFind::Child<engine::Image>(hub, "badge")) panel.transform_badge = &badge->transform();
  panel.text_level = engine::ViewFind::Child<engine::Text>(hub, "textLevel");
  panel.reward_text_diamonds = engine::ViewFind::Child<engine::Text>(hub, "rewardDiamonds");
  panel.reward_text_coins = engine::ViewFind::Child<engine::Text>(hub, "rewardCoins");
  panel.label_level_up = engine::ViewFind::Child<engine::Text>(hub, "labelLevelUp");
  engine::Button* twice = engine::ViewFind::Child<engine::Button>(hub, "btnDoubleReward");
  engine::Button* once = engine::ViewFind::Child<engine::Button>(hub, "btnCloseReward");
  panel.label_reward_double = buttonLabel(twice);
  panel.label_reward = buttonLabel(once);
  LevelPlayerManager* p = &panel;
  if (twice) {
    panel.transform_double_reward = &twice->transform();
    twice->addListener([p] { p->InteractDoubleReward(); });
  }
  if (once) {
    panel.transform_close_reward = &once->transform();
    once->addListener([p] { p->InteractClose(); });
  }
  // Hidden once everything is found and connected, so the panel is not seen until the manager
  // shows it for a level-up.
  hub.setActive(false);
}

// The combat managers reach the grid, the game screen, the earnings, the
// dialogs and the ads through their hooks.
void wireCombat(engine::Engine& e, const CombatScene::Parts& combat, GameManager& grid, UIGameManager& screen) {
  // The lambdas below copy these pointers, because they run long after this function and its
  // parameters are gone.
  engine::Engine* en = &e;
  GameManager* g = &grid;
  UIGameManager* ui = &screen;
  GameActionManager& actions = *combat.actions;
  actions.play_sound = [en](AudioEnums::SoundId id) { en->subsystem<GameHooks>().Sound(id); };
  // The amount and its unit are changed in place. Without an EarningManager both keep the values
  // that came in, so the plain reward is still paid.
  actions.real_earning = [en](double& value, int& unit) {
    if (const EarningManager* earnings = EarningManager::InstanceIn(*en)) earnings->GetRealEarning(value, unit);
  };
  actions.display_earn_coin = [en](double value, int unit, engine::Vec3 at) {
    CurrencyEffects::FxDisplayEarnCoin(*en, value, unit, at);
  };
  // The free list is rebuilt after InstanceBase, so it takes in the cells as that call leaves
  // them. In the opposite order it would still describe the grid of the previous level.
  actions.open_cells_for_level = [g] {
    g->InstanceBase();
    g->UpdateFreeList();
  };
  actions.update_exp_display = [ui] {
    ui->UpdateTextLevel();
    ui->UpdateTextExp();
  };
  // The hooks outlive the scene: they look the manager up when called.
  e.subsystem<GameHooks>().SetExp = [en](int exp) {
    if (GameActionManager* a = GameActionManager::InstanceIn(*en)) a->SetExp(exp);
  };

  RoundFlow& flow = *combat.flow;
  flow.refresh_state_shooter = [g](bool on) {
    g->RefreshStateShooter(on);
    g->Is_game_over_loading = !on;  // presses on the grid wait for the round's end
  };
  flow.show_new_wave = [ui](std::string text) { return ui->EnableNewWave(std::move(text)); };
  flow.show_game_over = [ui](std::string title, std::string description) {
    return ui->EnableGameOver(std::move(title), std::move(description));
  };

  // The enemies wait for the first-minute tutorial; its end starts them.
  combat.enemies->is_tutorial_completed = [] {
    // Asked afresh on each call, so finishing the tutorial takes effect in the running scene
    // without a new start.
    return !kTutorialInGame || PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame);
  };

  LevelPlayerManager& panel = *combat.level_panel;
  LevelPlayerManager* p = &panel;
  panel.play_sound = [en](int id) { en->subsystem<GameHooks>().Sound(static_cast<AudioEnums::SoundId>(id)); };
  panel.set_grid_touch = [g](bool on) { on ? g->EnableTouch() : g->DisableTouch(); };
  panel.is_dialog_enable = [en] {
    const ApplicationManager* app = ApplicationManager::InstanceIn(*en);
    return app && app->IsDialogEnable;
  };
  panel.set_dialog = [en, p] {
    if (ApplicationManager* app = ApplicationManager::InstanceIn(*en)) app->SetDialog(p);
  };
  panel.unset_dialog = [en, p] {
    if (ApplicationManager* app = ApplicationManager::InstanceIn(*en)) app->UnSetDialog(p);
  };
  panel.is_video_available = [p] { return AdManagerExtension::IsRewardVideoAvailable(*p); };
  panel.play_video = [p](std::function<void()> done) {
    AdManagerExtension::ExecuteRewardAds(*p, std::move(done), nullptr);
  };
  panel.no_video = [en] {
    if (ApplicationManager* app = ApplicationManager::InstanceIn(*en)) app->AlertNoAdsAvailable();
  };
  // With CurrencyEffects present the diamonds fly to their counter on the game screen, and the
  // amount goes with them. Without it they are added and saved at once, so the reward is not lost.
  panel.fly_diamonds = [en, ui](int diamonds) {
    if (CurrencyEffects* effects = CurrencyEffects::InstanceIn(*en)) {
      effects->InstanceFxDiamonds({0, 0, 0}, ui->GetPositionHubDiamonds(), diamonds);
      return;
    }
    PlayerData::Diamonds += diamonds;
    PlayerData::SaveDiamonds();
  };
  panel.fly_coins = [en](double coins, int unit) { CurrencyEffects::FxEarnCoin(*en, coins, unit, {0, 0, 0}); };
}

// Joins the wheel's manager to its view and gives it hooks for its rewards: a box on the grid,
// extra speed or multiplied coins. The grid and the screen are kept by reference, so they must
// outlive the wheel.
void buildWheel(engine::Engine& e, engine::GameObject& managers, GameManager& grid, UIGameManager& screen) {
  engine::GameObject& view = e.subsystem<engine::LayoutLoader>().build("UIWheelLucky");
  view.addComponent<engine::Canvas>().sortingOrder = kDialogCanvas;
  auto& ui = view.addComponent<UIWheelLucky>();
  auto& wheel = managers.addComponent<WheelLuckyManager>();
  wheel._UiWheelLucky = &ui;
  if (GameTables::IsLoaded()) wheel._WheelLuckyData = &GameTables::Get().WheelLuckyData;
  wheel._SpeedRotation = GameScene::kWheelSpeed;
  wheel._MaxRoundRotation = GameScene::kWheelTurns;
  wheel._MaxPartItem = GameScene::kWheelSectors;
  wheel.drop_random_box = [&grid] { grid.SetRandomReward(); };
  wheel.grid_touch = [&grid](bool on) { on ? grid.EnableTouch() : grid.DisableTouch(); };
  wheel.wheel_icon = [&screen](bool on) { on ? screen.EnableLuckyWheel() : screen.DisableLuckyWheel(); };
  wheel.add_speed_up = [&e](int seconds) {
    if (auto* speedUp = SpeedUpManager::InstanceIn(e)) speedUp->AddSpeedUP(seconds);
  };
  // The multiplier is set first and MoreCashManager refreshed second, so the refresh works from
  // the new state. Either manager may be absent, and its half is then skipped.
  wheel.set_multi_reward_coins = [&e](int seconds) {
    if (auto* actions = GameActionManager::InstanceIn(e)) actions->SetMultiRewardCoins(seconds);
    if (auto* moreCash = MoreCashManager::InstanceIn(e)) moreCash->RefreshMultiRewardCoins();
  };
  if (screen.btnWheel) {
    // The button stays pressable below the unlock level, so that a press can tell the player which
    // level is needed.
    screen.btnWheel->interactable = true;
    screen.btnWheel->addListener([&e, &wheel] {
      // Reaching the unlock level is enough: with a requirement of 5, level 4 gets the alert and
      // level 5 opens the wheel.
      if (PlayerData::Level < GameConfig::UnlockLuckyWheelLevel) {
        if (auto* app = ApplicationManager::InstanceIn(e)) app->AlertLevelRequire(GameConfig::UnlockLuckyWheelLevel);
        return;
      }
      wheel.EnableWheelLuckyManager();
    });
  }
}

// Builds the balloon that drifts across the sky, then its reward dialog, then the manager that
// receives pointers to both. The manager comes last because the parts it is given must exist
// first.
void buildBonus(engine::Engine& e, engine::GameObject& managers) {
  engine::GameObject& path = e.createObject("BonusPath");
  // The path object carries the height, and the balloon is its child, so the start and end points
  // below need only an x.
  path.transform().setPosition({0, GameScene::kBonusPathY, 0});
  engine::GameObject& coins = e.createObject("BonusCoins", &path.transform());
  // The layers run from kStar to kStar + 4: balloon, icon, strip, coin, amount. The strip has to
  // stay under the coin and the amount, or it would cover them.
  sprite(e, "Balloon", &coins.transform(), "ui_round", {0, 0, 0}, {1.0f, 1.0f}, Color::rgba8(255, 244, 214, 235), kStar);
  auto& icon = sprite(e, "Icon", &coins.transform(), "icon_free_cash", {0, 0.12f, 0}, {0.62f, 0.62f}, Color::white(),
                      kStar + 1);
  auto& currency = sprite(e, "Currency", &coins.transform(), "coin", {-0.34f, -0.3f, 0}, {0.3f, 0.3f}, Color::white(),
                          kStar + 3);
  // The amount sits on a cream strip as long as itself (BonusManager::ShowAmount): a long one reaches past the
  // balloon and would otherwise be dark brown on the dark sky.
  auto& backing = sprite(e, "ValueBacking", &coins.transform(), "ui_button", {0, -0.3f, 0}, {0.6f, 0.34f},
                         Color::rgba8(255, 244, 214, 235), kStar + 2);
  engine::GameObject& value = e.createObject("Value", &coins.transform());
  value.transform().setLocalPosition({0, -0.3f, 0});
  auto& text = value.addComponent<engine::WorldText>();
  text.fontSize = 0.26f;
  text.color = Color::rgba8(120, 70, 0);
  text.sortingOrder = kStar + 4;
  auto& moving = coins.addComponent<FxMoving>();
  moving._PositionStart = {-GameScene::kBonusHalfWidth, 0, 0};
  moving._PositionEnd = {GameScene::kBonusHalfWidth, 0, 0};
  moving._OffsetRandomUp = {0, GameScene::kBonusHeightRange, 0};
  moving._OffsetRandomDown = {0, GameScene::kBonusHeightRange, 0};
  moving.facing = &icon;

  engine::GameObject& dialog = e.subsystem<engine::LayoutLoader>().build("UIBonusReward");
  dialog.addComponent<engine::Canvas>().sortingOrder = kDialogCanvas;

  auto& bonus = managers.addComponent<BonusManager>();
  bonus.transform_bonus_coins = &coins.transform();
  bonus.icon_reward = &icon;
  bonus.icon_currency = &currency;
  bonus.value_bonus = &text;
  bonus.value_backing = &backing;
  bonus.fx_moving_bonus = &moving;
  // Width and height take the same constant, so the area that accepts a tap is a square, whatever
  // the length of the amount shown.
  bonus.width_bonus_currency = GameScene::kBonusTapSize;
  bonus.height_bonus_currency = GameScene::kBonusTapSize;
  if (GameTables::IsLoaded()) {
    bonus._BonusData = &GameTables::Get().BonusData;
    bonus._CurrencyData = &GameTables::Get().CurrencyData;
  }
  bonus.BindDialog(dialog);
}

}  // namespace

// The single entry point. It adds most managers anew on each call but reuses the dispatchers, the
// pool manager and the loading manager if they already exist.
void GameScene::build(engine::Engine& e) {
  // The home screen is switched off, not destroyed, so it no longer shows or takes touches behind
  // the game.
  if (KivoHome* home = KivoHome::InstanceIn(e)) home->gameObject().setActive(false);
  auto& camera = e.subsystem<engine::Camera>();
  camera.position = {0, 0};
  camera.setHalfHeight(kCameraHalfHeight);

  engine::GameObject& managers = e.createObject("GameScene");
  // A second dispatcher would split the listeners from the events posted to the other one, so an
  // existing instance is kept. The same check guards the next two.
  if (!ActionEventDispatcher::InstanceIn(e)) managers.addComponent<ActionEventDispatcher>();
  if (!MissionEventDispatcher::InstanceIn(e)) managers.addComponent<MissionEventDispatcher>();
  if (!PoolManager::InstanceIn(e)) managers.addComponent<PoolManager>();
  managers.addComponent<ApplicationManager>();
  managers.addComponent<EarningManager>();
  managers.addComponent<GameIdleAction>();
  managers.addComponent<CurrencyEffects>();

  buildBackdrop(e);
  buildPools(e, managers);

  engine::GameObject& gridRoot = e.createObject("Grid");
  gridRoot.transform().setPosition({kGridCentreX, kGridCentreY, 0});

  engine::GameObject& del = e.createObject("Delete");
  del.transform().setPosition({kDeleteX, kDeleteY, 0});
  // The delete spot itself stays at its logical position and only this child is raised by half a
  // cell, in line with the pictures of the cells and turrets.
  engine::GameObject& house = e.createObject("DeleteHouse", &del.transform());
  house.transform().setLocalPosition({0, kLift, 0});
  auto& bin = house.addComponent<engine::SpriteRenderer>();
  bin.sprite = "ui_panel";
  bin.size = {kDeleteSize, kDeleteSize};
  bin.color = Color::white();
  bin.sortingOrder = kCellFace;
  sprite(e, "Can", &house.transform(), "ui_button", {0, -0.06f, 0}, {0.46f, 0.52f}, Color::rgba8(200, 70, 60), kCellIcon);
  sprite(e, "Lid", &house.transform(), "ui_button", {0, 0.26f, 0}, {0.6f, 0.1f}, Color::rgba8(160, 50, 44), kCellIcon);
  sprite(e, "Handle", &house.transform(), "ui_bar", {0, 0.33f, 0}, {0.2f, 0.06f}, Color::rgba8(160, 50, 44), kCellIcon);
  for (int i = -1; i <= 1; ++i)
    sprite(e, "Rib", &house.transform(), "square", {0.13f * i, -0.06f, 0}, {0.04f, 0.36f}, Color::rgba8(255, 170, 160),
           kLock);

  // Combat is built before the grid because the grid takes the collider of the death line from it
  // further down.
  const CombatScene::Parts combat = CombatScene::Build(e, &managers.transform(), CombatLayout_());

  auto& grid = managers.addComponent<GameManager>();
  // The grid calls makeCell for its cells itself, so the maker and the sizes below have to be set
  // before it lays them out.
  grid._TransformNode = makeCell;
  grid._TransformStartPosition = &gridRoot.transform();
  grid._MaxRow = kMaxRow;
  grid._MaxColumn = kMaxColumn;
  grid._DistanceOffset = kCellGap;
  grid._WidthOffset = kCellWidth;
  grid._HeightOffset = kCellHeight;
  if (GameTables::IsLoaded()) {
    grid._ItemNodeGroupData = &GameTables::Get().ItemNodeGroupData;
    grid._LevelData = &GameTables::Get().LevelData;
  }
  grid.transform_delete_house = &bin;
  grid.transform_delete = &del.transform();
  grid.trigger_collider_box_death = combat.death_line->getComponent<engine::BoxCollider2D>();
  if (auto* effects = CurrencyEffects::InstanceIn(e))
    effects->play_firework = [&grid](engine::Vec3 p) {
      // A burst draws its picture half a cell above its own position, so that half is taken off
      // first. With a cell height of 1, a firework wanted at y = 3 is placed at 2.5 and its
      // picture appears at 3.
      grid.FxGridBurstAt(static_cast<int>(Pool::FxExplode_Firework), {p.x, p.y - GameScene::kCellHeight * 0.5f, 0});
    };

  engine::GameObject& screen = e.subsystem<engine::LayoutLoader>().build("UIGameManager");
  // No order is set here, so the game screen keeps the canvas default, while the round panels,
  // dialogs and banner each get an explicit order above it.
  screen.addComponent<engine::Canvas>();
  auto& screenView = screen.addComponent<UIGameManager>();
  // Bind must come before the shops are built, since buildShop copies pointers out of this view.
  screenView.Bind();
  if (auto* video = screen.findChild("btnVideo")) video->addComponent<RewardVideoButton>();

  engine::GameObject& banner = e.subsystem<engine::LayoutLoader>().build("UIMessageManager");
  banner.addComponent<engine::Canvas>().sortingOrder = kBannerCanvas;
  auto& bannerView = banner.addComponent<UIMessageManager>();
  bannerView.Bind();
  managers.addComponent<MessageManager>()._UiMessageManager = &bannerView;
  managers.addComponent<AdsManager>();
  engine::GameObject& itemShop = buildShop(e, managers, screen);
  buildDiamondShop(e, managers, screen, itemShop);
  buildBoostShop(e, managers, screen);
  engine::GameObject& unlockUi = e.subsystem<engine::LayoutLoader>().build("UIUnlockManager");
  unlockUi.addComponent<engine::Canvas>().sortingOrder = kDialogCanvas;
  auto& unlockView = unlockUi.addComponent<UIUnlockManager>();
  unlockView.Bind();
  auto& unlock = managers.addComponent<UnlockManager>();
  // Manager and view point at each other: the manager shows the view, and the view reports back to
  // the manager. Both links must be set before the first unlock.
  unlock._UiUnlockManager = &unlockView;
  unlockView._Manager = &unlock;
  e.subsystem<GameHooks>().UnlockItemLevel = [&unlock](int level) { unlock.UnlockItemLevel(level); };
  FeatureScene::Build(e, managers, screen, kDialogCanvas);
  // The lookup follows FeatureScene::Build, so a manager added there is found. If there is none,
  // the effect is simply not connected.
  if (auto* speedUp = SpeedUpManager::InstanceIn(e))
    speedUp->OnDisplaySpeedUp = [&e, &grid] {
      const engine::Vec2 centre = e.subsystem<engine::Camera>().position;
      grid.FxGridBurstAt(static_cast<int>(Pool::FxUIDisplaySpeedUp), {centre.x, centre.y, 0});
    };

  engine::GameObject& rounds = e.subsystem<engine::LayoutLoader>().build("UIRoundPanels");
  rounds.addComponent<engine::Canvas>().sortingOrder = kRoundCanvas;
  // The round panels are bound before wireCombat connects the new-wave and game-over hooks, which
  // show them through this view.
  screenView.BindRoundPanels(rounds);
  buildLevelPanel(e, *combat.level_panel);
  wireCombat(e, combat, grid, screenView);
  buildWheel(e, managers, grid, *UIGameManager::InstanceIn(e));
  buildBonus(e, managers);
  PresentationScene::Build(e, managers, screen, kDialogCanvas);

  // Created only when there is none yet, so building the scene again does not stack a second
  // loading screen on the first.
  if (!LoadingManager::InstanceIn(e)) LoadingManager::create(e);
}
