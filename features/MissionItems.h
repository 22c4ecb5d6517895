#pragma once
// One row of the mission screen: the quest's icon, description, progress and
// rewards, and its claim button.
#include <functional>
#include <vector>

#include "data/enums/MissionEnums.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "features/MissionManager.h"

namespace engine {
class GameObject;
class Image;
class Text;
}
class MissionReward;

class MissionItems : public engine::Behaviour {
 public:
  engine::Image* _ProcessMission = nullptr;
  engine::Text* _ValueMission = nullptr;
  engine::Image* _MissionIcon = nullptr;
  engine::Text* _DescriptionMission = nullptr;
  engine::GameObject* _ClaimButton = nullptr;
  engine::GameObject* _TransformReward = nullptr;
  std::vector<MissionReward*> _MissionRewards;
  MissionEnums::MissionId _MissionId = MissionEnums::MissionId::None;
  int _Quantity = 0;
  int _QuantityTarget = 0;
  bool IsCompletedMission = false;
  // The claim button: its own colour once the mission is complete, grey before
  // (it still answers a press, with the "not complete" notice).
  engine::Image* _ClaimImage = nullptr;

  // Called when the row first shows its mission completed.
  std::function<void(MissionItems&)> OnCompleted;

  void Bind();
  void Fill(MissionManager& missions, const MissionManager::Mission& mission);
  // The claim caption and the description again, in the current language.
  void RefreshCaptions(MissionManager& missions);
  void SetQuantity(int quantity);
  void RefreshStatus();
  void OnClaim();

 private:
  void ShowClaimable();
  engine::Color claimColour_;
};
