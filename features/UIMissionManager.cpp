/*
 * Shows the daily quests as a list of rows in a dialog, with a badge for a completed quest waiting
 * to be claimed. Start subscribes to three mission events: one lays the list out again, one passes
 * a new quantity to the matching row, one refreshes the badge. LayoutMissions fills a pool of rows
 * from MissionManager, and PlaceRows orders and positions them. A row that completes calls
 * OnRowCompleted, which posts an event that leads back to the badge. Bind has to run before Start,
 * since without its view LayoutMissions builds nothing.
 */
#include "features/UIMissionManager.h"

#include <algorithm>

#include "data/constants/GameConfig.h"
#include "data/enums/ActionEnums.h"
#include "data/events/ActionManagerExtension.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/PlayerData.h"
#include "engine/locale/ILocale.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "features/ButtonCaption.h"
#include "features/MissionItems.h"
#include "features/MissionManager.h"
#include "game/core/ApplicationManager.h"
#include "game/grid/GameManager.h"
#include "game/message/MessageManager.h"
#include "game/sound/GameSound.h"

using engine::ViewFind;

void UIMissionManager::Bind() {
  engine::GameObject& root = gameObject();
  _TransformHub = ViewFind::Object(root, "UIMissionManagerHud");
  _TransformViewDailyMission = ViewFind::Object(root, "viewDailyMission");
  _OutOfDailyQuest = ViewFind::Child<engine::Text>(root, "outOfDailyQuest");
  _TextTimeDailyReset = ViewFind::Child<engine::Text>(root, "textTimeDailyReset");
  label_daily_quest = ViewFind::Child<engine::Text>(root, "labelDailyQuest");
  if (auto* close = ViewFind::Child<engine::Button>(root, "btnCloseMissions"))
    close->addListener([this] {
      GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
      DisableHud();
    });
  if (_TransformHub) _TransformHub->setActive(false);
}

void UIMissionManager::Start() {
  // The callbacks are kept as members because OnSingletonDestroy needs the same objects to remove
  // them.
  onLayout_ = EventCallback([this](const std::any&) { LayoutMissions(); });
  onValue_ = EventCallback([this](const std::any& a) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // and such an event is ignored.
    const auto* id = std::any_cast<MissionEnums::MissionId>(&a);
    MissionManager* missions = MissionManager::InstanceIn(engine());
    if (!id || !missions) return;
    // Hidden rows are passed over, since they may still carry the id of the mission they last
    // showed.
    for (MissionItems* row : _DailyMissionItems)
      if (row->gameObject().activeSelf() && row->_MissionId == *id) row->SetQuantity(missions->GetQuantity(*id));
  });
  onComplete_ = EventCallback([this](const std::any&) { RefreshBadge(); });
  ActionManagerExtension::RegisterActionEvent(this, ActionEnums::ActionID::RefreshUICompleteMission, onComplete_);
  ActionManagerExtension::RegisterActionEvent(this, ActionEnums::ActionID::RefreshLayoutMission, onLayout_);
  ActionManagerExtension::RegisterActionEvent(this, ActionEnums::ActionID::UpdateMissionValue, onValue_);
  if (auto* locale = engine().service<engine::ILocale>())
    localeListener_ = locale->addLanguageListener([this] { RefreshCaptions(); });
  LayoutMissions();
  RefreshBadge();
}

void UIMissionManager::RefreshCaptions() {
  ButtonCaption::Set(label_daily_quest, ApplicationLanguage::Text_label_daily_quest);
  ButtonCaption::Set(_OutOfDailyQuest, ApplicationLanguage::Text_daily_quest_will_back);
  if (MissionManager* missions = MissionManager::InstanceIn(engine()))
    for (MissionItems* row : _DailyMissionItems) row->RefreshCaptions(*missions);
}

void UIMissionManager::RefreshBadge() {
  MissionManager* missions = MissionManager::InstanceIn(engine());
  // Both badge objects are optional, and without a MissionManager they are switched off.
  const bool on = missions && missions->IsHaveMissionCompleted();
  if (badge_glow) badge_glow->setActive(on);
  if (badge_new) badge_new->setActive(on);
}

void UIMissionManager::OnSingletonDestroy() {
  ActionManagerExtension::RemoveActionEvent(this, ActionEnums::ActionID::RefreshUICompleteMission, onComplete_);
  ActionManagerExtension::RemoveActionEvent(this, ActionEnums::ActionID::RefreshLayoutMission, onLayout_);
  ActionManagerExtension::RemoveActionEvent(this, ActionEnums::ActionID::UpdateMissionValue, onValue_);
  // Needed when the scene ends with the dialog open: the handler added in EnableHud captures this
  // and would outlive it.
  if (MissionManager* missions = MissionManager::InstanceIn(engine())) missions->OnUpdateTime.Remove(timeToken_);
  if (auto* locale = engine().service<engine::ILocale>(); locale && localeListener_ >= 0)
    locale->removeLanguageListener(localeListener_);
  localeListener_ = -1;
}

void UIMissionManager::InteractOpen() {
  // The level gate sits here, not in EnableHud, so a direct call of EnableHud skips it. A level
  // equal to UnlockMissionLevel opens the dialog.
  if (PlayerData::Level < GameConfig::UnlockMissionLevel) {
    if (auto* app = ApplicationManager::InstanceIn(engine())) app->AlertLevelRequire(GameConfig::UnlockMissionLevel);
    return;
  }
  EnableHud();
}

void UIMissionManager::EnableHud() {
  if (IsEnable) return;
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  if (auto* app = ApplicationManager::InstanceIn(engine())) app->SetDialog(this);
  IsEnable = true;
  if (_TransformHub) _TransformHub->setActive(true);
  if (auto* grid = GameManager::InstanceIn(engine())) grid->DisableTouch();
  RefreshCaptions();
  if (MissionManager* missions = MissionManager::InstanceIn(engine())) {
    // The subscription lasts while the dialog is open; DisableHud removes it by this token. The
    // caption is set below as well, so it does not wait for the next update.
    timeToken_ = missions->OnUpdateTime.Add([this](const std::string& t) { ButtonCaption::Set(_TextTimeDailyReset, t); });
    missions->RefreshTime(false);
    ButtonCaption::Set(_TextTimeDailyReset, missions->GetTimeDailyQuest());
  }
  LayoutMissions();
}

void UIMissionManager::DisableHud() {
  if (!IsEnable) return;
  IsEnable = false;
  if (_TransformHub) _TransformHub->setActive(false);
  if (auto* grid = GameManager::InstanceIn(engine())) grid->EnableTouch();
  if (auto* app = ApplicationManager::InstanceIn(engine())) app->UnSetDialog(this);
  if (MissionManager* missions = MissionManager::InstanceIn(engine())) missions->OnUpdateTime.Remove(timeToken_);
  timeToken_ = 0;
}

void UIMissionManager::LayoutMissions() {
  MissionManager* missions = MissionManager::InstanceIn(engine());
  if (!missions || !_TransformViewDailyMission) return;
  // The pool grows to the number of daily quests and does not shrink; rows are reused, so later
  // layouts build nothing unless the table grew.
  while (_DailyMissionItems.size() < missions->DailyQuest.size()) {
    engine::GameObject& row =
        engine().subsystem<engine::LayoutLoader>().build("MissionItems", &_TransformViewDailyMission->transform());
    auto& items = row.addComponent<MissionItems>();
    items.Bind();
    items.OnCompleted = [this](MissionItems& r) { OnRowCompleted(r); };
    _DailyMissionItems.push_back(&items);
  }
  // Hiding the whole pool first leaves rows without a quest hidden. With three quests and the
  // second gone from the mission list, two rows are filled and the third stays hidden.
  for (MissionItems* row : _DailyMissionItems) row->gameObject().setActive(false);
  _QuantityDailyQuest = 0;
  for (size_t i = 0; i < missions->DailyQuest.size(); ++i) {
    const MissionManager::Mission* m = missions->GetMissionData(missions->DailyQuest[i].GetId());
    if (!m || m->MissionProperty.Level < 0) continue;
    MissionItems* row = _DailyMissionItems[static_cast<size_t>(_QuantityDailyQuest)];
    row->IsCompletedMission = m->IsMax;  // a row filled already completed is no news
    row->Fill(*missions, *m);
    row->gameObject().setActive(true);
    ++_QuantityDailyQuest;
  }
  PlaceRows();
  const bool none = _QuantityDailyQuest == 0;
  if (_OutOfDailyQuest) _OutOfDailyQuest->gameObject().setActive(none);
  if (_TextTimeDailyReset) _TextTimeDailyReset->gameObject().setActive(none);
  // Runs on the change from some quests to none, not on each layout of an empty list; the flag
  // below remembers the last state.
  if (none && !IsEnableNoticeOutOfDailyQuest) missions->RefreshTime(true);
  IsEnableNoticeOutOfDailyQuest = none;
}

// Two passes, both keeping relative order: completed visible rows go to the front, then hidden
// rows go to the back. Hidden A, open B, completed C becomes C, A, B and then C, B, A. Row i is
// then set i steps of kRowStep below kRowTop.
void UIMissionManager::PlaceRows() {
  // Completed rows first, each group in the quests' order.
  std::stable_partition(_DailyMissionItems.begin(), _DailyMissionItems.end(), [](MissionItems* r) {
    return r->gameObject().activeSelf() && r->IsCompletedMission;
  });
  std::stable_partition(_DailyMissionItems.begin(), _DailyMissionItems.end(),
                        [](MissionItems* r) { return r->gameObject().activeSelf(); });
  for (size_t i = 0; i < _DailyMissionItems.size(); ++i)
    _DailyMissionItems[i]->gameObject().transform().setLocalPosition({0, kRowTop - kRowStep * static_cast<float>(i), 0});
}

void UIMissionManager::OnRowCompleted(MissionItems& row) {
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICompleteMission);
  if (auto* banner = MessageManager::InstanceIn(engine())) {
    MissionManager* missions = MissionManager::InstanceIn(engine());
    banner->ShowNotice(ApplicationLanguage::Text_completed_mission, missions ? missions->GetIcon(row._MissionId) : "");
  }
  GameSound::Play(engine(), AudioEnums::SoundId::NoticeMissionCompleted);
  // Reorders without refilling the list, so the row moves up once its IsCompletedMission is set.
  PlaceRows();
}
