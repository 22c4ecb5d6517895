#pragma once
// Runs one rewarded-video sequence: asks the game server for an ad unit and
// its restriction time, has the host play the video, reports the show and,
// when the server offers a reward, opens PanelReward, which takes the claims
// and ends the sequence. It also receives every "rewardBack" the host sends,
// whoever started the video, and owns the host call and the restriction
// check that the reward panel reuses.
//
// A plain process-wide object created on first use (not part of any scene).
// Starts within 3 seconds of real time of an accepted one are dropped without
// their callback. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "ads/AdCallback.h"
#include "engine/json/Json.h"

class KVAdUtil {
 public:
  static constexpr const char* kAdSpaceId = "1234";
  static constexpr double kGateSeconds = 3.0;

  static KVAdUtil& Instance();

  bool mCanShowAd = true;
  std::string mRanCode;
  RewardAdCallback _rewardAdBack;

  void showRewardAd(AdCallback cb);
  // Sends the play message and makes callBack the receiver of the host's answer.
  void showRewardAd(const std::string& adId, const std::string& adSpaceId, int downTime, RewardAdCallback callBack);
  void showRewardAd_first(const engine::JsonObject& advertisement, AdCallback cb);
  void showRewardUI_fist(const engine::JsonObject& json, AdCallback cb);
  void rewardBack(const engine::JsonObject& data);
  // True while adTime is at or after sysTime; with showTip the player is told how long to wait.
  bool compareIsRestrictAd(const std::string& sysTime, const std::string& adTime, bool showTip);

  // The "advertisement" of a checked ad answer when a video may be played for
  // it; none when it lacks "SysDate", "adUpId" or "cdSecond" (logged; this ends
  // the sequence like a refusal) or when the restriction holds (toast shown).
  std::optional<engine::JsonObject> playableAdvertisement(const engine::JsonObject& adAnswer);
  // The host's answer reports a failed video; one without "failType" cannot vouch for the video.
  static bool videoFailed(const engine::JsonObject& answer);
  // The caller's object of a show report for the host's answer.
  engine::JsonObject showReportObject(const engine::JsonObject& answer, const std::string& adUpId) const;
  // "adCd": a whole number written as text; any other text, or a JSON number, reads 0.
  static int readAdCd(const engine::JsonObject& answer);

  // Back to the initial state; test fixtures only.
  static void resetForTests();

 private:
  KVAdUtil() = default;
  void onAdAnswer(const std::string& text, const AdCallback& cb);
  void onHostAnswer(const engine::JsonObject& answer, const AdCallback& cb, const std::string& adUpId);
  void onShowRewardAnswer(const std::string& text, const AdCallback& cb, int ecpm, const std::string& adUpId);
  void scheduleGateReopen();

  uint64_t generation_ = 0;  // bumped by resetForTests so a pending gate timer of an old run does nothing
};
