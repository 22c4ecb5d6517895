/*
 * Shows one mission in a row and passes its claim on to the MissionManager. Bind finds the
 * elements once, Fill loads a mission into them, and SetQuantity updates the progress alone. Both
 * end in RefreshStatus, which decides whether the row is complete, colours the claim button and
 * reports a fresh completion. The row pays nothing itself: OnClaim hands the mission id to the
 * manager.
 */
#include "features/MissionItems.h"

#include <string>

#include "data/enums/ActionEnums.h"
#include "data/events/ActionManagerExtension.h"
#include "data/language/ApplicationLanguage.h"
#include "data/tables/GameTables.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "features/ButtonCaption.h"
#include "features/MissionReward.h"
#include "game/core/ApplicationManager.h"
#include "game/number/NumberText.h"
#include "game/sound/GameSound.h"

using engine::ViewFind;

void MissionItems::Bind() {
  engine::GameObject& root = gameObject();
  _ProcessMission = ViewFind::Child<engine::Image>(root, "processMission");
  _ValueMission = ViewFind::Child<engine::Text>(root, "valueMission");
  _MissionIcon = ViewFind::Child<engine::Image>(root, "missionIcon");
  _DescriptionMission = ViewFind::Child<engine::Text>(root, "descriptionMission");
  _TransformReward = ViewFind::Object(root, "transformReward");
  if (auto* claim = ViewFind::Child<engine::Button>(root, "btnClaim")) {
    _ClaimButton = &claim->gameObject();
    ButtonCaption::Set(_ClaimButton, ApplicationLanguage::Text_label_claim);
    claim->addListener([this] { OnClaim(); });
    _ClaimImage = claim->gameObject().getComponent<engine::Image>();
    // The layout's own colour is kept here before ShowClaimable can paint the button grey, so Bind
    // has to run before the first Fill.
    if (_ClaimImage) claimColour_ = _ClaimImage->color;
  }
}

void MissionItems::Fill(MissionManager& missions, const MissionManager::Mission& mission) {
  _MissionId = mission.MissionId;
  _QuantityTarget = mission.MissionProperty.QuantityTarget;
  ButtonCaption::Set(_DescriptionMission, missions.GetDescription(mission.MissionId, mission.MissionProperty));
  if (_MissionIcon) _MissionIcon->sprite = missions.GetIcon(mission.MissionId);
  const auto& rewards = mission.MissionProperty._MissionReward;
  // Reward lines are reused between fills and built only when the mission has more rewards than
  // the row has lines. Without a parent element none are built.
  while (_MissionRewards.size() < rewards.size() && _TransformReward) {
    engine::GameObject& line = engine().subsystem<engine::LayoutLoader>().build("MissionReward", &_TransformReward->transform());
    auto& r = line.addComponent<MissionReward>();
    r.Bind();
    _MissionRewards.push_back(&r);
  }
  for (size_t i = 0; i < _MissionRewards.size(); ++i) {
    MissionReward* line = _MissionRewards[i];
    // A line left over from a mission with more rewards is hidden, not destroyed, and can serve a
    // later fill.
    if (i >= rewards.size()) {
      line->Disable();
      continue;
    }
    // Lines stand 115 apart from -110: the first three are at -110, 5 and 120.
    line->gameObject().transform().setLocalPosition({-110.0f + 115.0f * static_cast<float>(i), 0, 0});
    line->SetIcon(GameTables::IsLoaded() ? GameTables::Get().RewardIcon.GetIcon(rewards[i].RewardId) : std::string());
    NumberText numbers = NumberText::ForGame();
    numbers.AppendFromUnit(rewards[i].Value, 0);
    line->SetValue(std::string(numbers.Builder().View()));
    line->Enable();
  }
  // Comes last because progress and completion are measured against the _QuantityTarget set above.
  SetQuantity(mission.Quantity);
}

void MissionItems::RefreshCaptions(MissionManager& missions) {
  ButtonCaption::Set(_ClaimButton, ApplicationLanguage::Text_label_claim);
  // The mission may have left the active list; the old description then stays.
  if (const MissionManager::Mission* m = missions.GetMissionData(_MissionId))
    ButtonCaption::Set(_DescriptionMission, missions.GetDescription(m->MissionId, m->MissionProperty));
}

void MissionItems::SetQuantity(int quantity) {
  _Quantity = quantity;
  ButtonCaption::Set(_ValueMission, std::to_string(_Quantity) + "/" + std::to_string(_QuantityTarget));
  // 3 of 4 fills 0.75 of the bar; a target of 0 shows an empty bar instead of dividing by zero.
  if (_ProcessMission)
    _ProcessMission->setFillAmount(_QuantityTarget > 0 ? static_cast<float>(_Quantity) / _QuantityTarget : 0.0f);
  RefreshStatus();
}

void MissionItems::RefreshStatus() {
  const bool completed = _QuantityTarget > 0 && _Quantity >= _QuantityTarget;
  // Compared with the previous state, so OnCompleted is called on the change to complete and not
  // at each refresh. A refill with an unfinished mission clears the state, and the next completion
  // is reported again.
  const bool newly = completed && !IsCompletedMission;
  IsCompletedMission = completed;
  ShowClaimable();
  if (newly && OnCompleted) OnCompleted(*this);
}

void MissionItems::ShowClaimable() {
  if (_ClaimImage) _ClaimImage->color = IsCompletedMission ? claimColour_ : engine::Color::rgba8(122, 130, 145);
}

void MissionItems::OnClaim() {
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  if (!IsCompletedMission) {
    if (auto* app = ApplicationManager::InstanceIn(engine()))
      app->ShowMessage(ApplicationLanguage::Text_description_mission_not_complete);
    return;
  }
  GameSound::Play(engine(), AudioEnums::SoundId::ClaimReward);
  if (MissionManager* missions = MissionManager::InstanceIn(engine())) missions->OnGetReward(_MissionId);
  // Posted after the claim, so listeners find the mission list already updated.
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICompleteMission);
}
