#pragma once
// The tutorials and the current one. A new player is led through the first
// minute (HowToPlayGame): tap the quick-buy button, open the box it drops,
// merge two turrets of one level. Which of the three is due follows from the
// grid (a box on it, a pair to merge, or neither), so a player who quits
// mid-way resumes at the same step. A box the player cannot pay for is given.
// Completing saves the tutorial, starts the enemies and allows deleting.
// The grid's hooks report steps done; only the current tutorial's count.
#include <string>

#include "data/enums/TutorialEnums.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/ui/RectTransform.h"

class UITutorial;
class NodeComponent;

class TutorialManager : public engine::SingletonBehaviour<TutorialManager> {
 public:
  enum class Step { None, TapQuickBuy, OpenBox, Merge };

  UITutorial* _UiTutorial = nullptr;

  TutorialEnums::TutorialId CurrentTutorial() const { return current_; }
  Step CurrentStep() const { return step_; }
  bool IsTutorialActive() const { return current_ != TutorialEnums::TutorialId::None; }

  // Grid hooks: a tap anywhere; a step of tutorial `id` done.
  void PostTapAnyWhere();
  void PostCompletedTutorial(TutorialEnums::TutorialId id);

  void Start() override;
  void LateUpdate() override;

 private:
  void Complete();
  // The step the grid calls for now, with the window and the hand's point in canvas units.
  Step Due(engine::Rect& target, engine::Vec2& point);
  engine::Rect CellRect(engine::Vec3 position) const;
  void GiveFirstBox();
  int CountItems() const;

  TutorialEnums::TutorialId current_ = TutorialEnums::TutorialId::None;
  Step step_ = Step::None;
  int itemsBeforeMerge_ = -1;
  bool stepReported_ = false;
};
