#pragma once
// The tutorials and the current one. A new player is led through the first
// minute (HowToPlayGame): tap the quick-buy button, open the box it drops,
// merge two turrets of one level. Which of the three is due follows from the
// grid (a box on it, a pair to merge, or neither), so a player who quits
// mid-way resumes at the same step. A box the player cannot pay for is given.
// Completing saves the tutorial, starts the enemies and allows deleting.
// The grid's hooks report steps done; only the current tutorial's count.
//
// After it, each later feature gets a one-step hint the first time it is
// there (a box, a pair, a full grid, the speed-up, equipment, shop and
// wheel buttons): the same overlay over its target, after a few quiet
// seconds, one at a time. Touching the target or anywhere else completes it
// for good; a hint whose target goes away is dropped and comes back later.
#include <string>

#include "data/enums/TutorialEnums.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/ui/RectTransform.h"

class UITutorial;
class NodeComponent;

class TutorialManager : public engine::SingletonBehaviour<TutorialManager> {
 public:
  enum class Step { None, TapQuickBuy, OpenBox, Merge, Hint };
  // Seconds after the last tutorial before a hint may show (at a moment without a dialog or a move).
  static constexpr float kHintGapSeconds = 8.0f;
  static constexpr int kSpeedUpHintLevel = 3;

  UITutorial* _UiTutorial = nullptr;

  TutorialEnums::TutorialId CurrentTutorial() const { return current_; }
  Step CurrentStep() const { return step_; }
  bool IsTutorialActive() const { return current_ != TutorialEnums::TutorialId::None; }
  // The locale key of a one-step hint's text ("" for the others).
  static const char* HintKey(TutorialEnums::TutorialId id);

  // Grid hooks: a tap anywhere; a step of tutorial `id` done.
  void PostTapAnyWhere();
  void PostCompletedTutorial(TutorialEnums::TutorialId id);

  void Start() override;
  void LateUpdate() override;

 private:
  void LateUpdateLesson();
  void LateUpdateHints();
  // Whether hint `id` applies now, with its window and the hand's point in canvas units.
  bool HintTarget(TutorialEnums::TutorialId id, engine::Rect& target, engine::Vec2& point) const;
  bool ButtonTarget(const char* name, int level, engine::Rect& target, engine::Vec2& point) const;
  void BindHintButtons();
  void CompleteHint();
  void EndHint();  // hides it and waits for the next one, saving nothing
  void Complete();
  // The step the grid calls for now, with the window and the hand's point in canvas units.
  Step Due(engine::Rect& target, engine::Vec2& point);
  engine::Rect CellRect(engine::Vec3 position) const;
  void GiveFirstBox();
  int CountItems() const;

  TutorialEnums::TutorialId current_ = TutorialEnums::TutorialId::None;
  Step step_ = Step::None;
  // The cell of the box the hand points at: it stays the target while it holds a box.
  int boxX_ = -1, boxY_ = -1;
  int itemsBeforeMerge_ = -1;
  bool stepReported_ = false;
  float quiet_ = 0;
  bool hintButtonsBound_ = false;
};
