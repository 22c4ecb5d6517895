#pragma once
// The reward offer after a watched video: claim it, or claim it and watch
// another video for a further offer. Every claim is settled by the game
// server; the panel only shows amounts. Whenever the panel closes it runs the
// sequence starter's callback (once). Answers from the host or the server
// that arrive after it closed are logged and ignored.
#include <memory>

#include "engine/json/Json.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Panel.h"

class PanelRewardData;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class PanelReward final : public engine::Panel {
 public:
  static constexpr const char* Name = "PanelReward";
  static constexpr double kButtonDelaySeconds = 5.0;

  engine::GameObject* bg = nullptr;
  engine::Text* coin = nullptr;
  engine::Text* coinTotal = nullptr;
  engine::Button* claim = nullptr;
  engine::Button* another = nullptr;
  engine::Image* red = nullptr;
  engine::Text* time = nullptr;
  engine::Button* close = nullptr;
  engine::GameObject* simulator_bg = nullptr;
  engine::Button* simulator_claim = nullptr;

  // Never null: reading it without data gives a default one.
  PanelRewardData& mPrivateData();

  void OnInit(const engine::PanelDataPtr& data) override;
  void OnOpen(const engine::PanelDataPtr& data) override;
  void ClearUIComponents() override;

  void clickClose();
  void clickClaim();
  void clickAnother();
  void onClose(bool isGet);
  void delayBtnTime(engine::Button& btn);
  void getAdIdAndShowVideo();
  void showRewardAd(const engine::JsonObject& advertisement);
  void refreshUI(bool checkNextCd);
  engine::Routine tickNextBtnE();

  // The object handed to NetControl.getReward.
  engine::JsonObject claimObject();

 private:
  void adopt(const engine::PanelDataPtr& data);
  void sendClaim(bool thenAnother);
  void onHostAnswer(const engine::JsonObject& answer);
  void onShowRewardAnswer(const std::string& text);
  // Closes at most once; the callback runs right after.
  void finish();

  std::shared_ptr<PanelRewardData> data_;
  engine::RoutineHandle countdown_;
  bool finished_ = false;
};
