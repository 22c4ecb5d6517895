/*
 * Drives a rewarded video as a chain of callbacks: the ad request, the play message to the host,
 * the answer coming back through rewardBack, the show report and then the reward panel. The
 * starter's callback is handed along by capture and moves into the panel's data once a reward is
 * offered. Three things are shared between the steps: the start gate, the last ranCode and the one
 * slot for the receiver of the host's answer, which PanelReward fills too for its further videos.
 * Server answers pass through CheckHttpRes, and an "err" member is tested before other fields are
 * used.
 */
#include "ads/KVAdUtil.h"

#include <charconv>
#include <memory>

#include "ads/PanelReward.h"
#include "ads/PanelRewardData.h"
#include "bridge/AndroidBridge.h"
#include "bridge/CommonUtil.h"
#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineWait.h"
#include "engine/time/DateTime.h"
#include "engine/ui/PanelManager.h"
#include "net/NetControl.h"
#include "start/session/GlobalData.h"
#include "start/session/TextTip.h"

using engine::Json;
using engine::JsonObject;

namespace {

constexpr const char* kUnknownError = "未知错误";

void invoke(const AdCallback& cb) {
  // Calling an empty std::function throws, so this test is what lets a starter pass no callback.
  if (cb) cb();
}

bool hasErr(const JsonObject& res) { return Json::has(res, "err"); }

// "adCd" is a whole number written as text; any other text, or a JSON number, waits 0 seconds.
int wholeNumberText(const JsonObject& obj, std::string_view key) {
  const auto text = Json::getString(obj, key);
  if (!text) return 0;
  std::string_view t = *text;
  // One sign at most: "+-3" is not a whole number.
  if (!t.empty() && t.front() == '+') {
    // from_chars does not accept a leading plus, so it is cut off here; a minus is left for
    // from_chars to read.
    t.remove_prefix(1);
    if (t.empty() || t.front() < '0' || t.front() > '9') return 0;
  }
  int v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be used up and fit an int: "12" gives 12 and "-3" gives -3, while "12s"
  // and "99999999999" give 0.
  return ec == std::errc() && end == t.data() + t.size() && !t.empty() ? v : 0;
}

}  // namespace

KVAdUtil& KVAdUtil::Instance() {
  static KVAdUtil instance;
  return instance;
}

void KVAdUtil::resetForTests() {
  KVAdUtil& k = Instance();
  k.mCanShowAd = true;
  k.mRanCode.clear();
  k._rewardAdBack = nullptr;
  ++k.generation_;
}

void KVAdUtil::scheduleGateReopen() {
  engine::Engine* e = engine::Engine::currentOrNull();
  if (!e) {
    // No frame loop to time the gate: leave it open rather than closed for good.
    mCanShowAd = true;
    return;
  }
  // The object and the generation are parameters, not captures: a coroutine keeps copies of its
  // parameters in its frame, while captures live in the lambda object, which is gone when this
  // function returns and the wait is still running.
  auto reopen = [](KVAdUtil* self, uint64_t generation) -> engine::Routine {
    co_await engine::waitForSecondsRealtime(kGateSeconds);
    if (self->generation_ == generation) self->mCanShowAd = true;
  };
  e->subsystem<engine::RoutineScheduler>().start(reopen(this, generation_));
}

void KVAdUtil::showRewardAd(AdCallback cb) {
  engine::logInfo("kivo_ad KVAdUtil.showRewardAd");
  if (!mCanShowAd) {
    engine::logInfo("kivo_ad KVAdUtil.showRewardAd refused: a video was started less than {} s ago", kGateSeconds);
    return;
  }
  // Dropped so that the first report of this sequence does not carry the code of the previous one.
  mRanCode.clear();
  // The gate closes before any request goes out and reopens by time alone, however the sequence
  // ends. After a start at 0 s, one at 2 s is refused and one at 4 s is accepted.
  mCanShowAd = false;
  scheduleGateReopen();
  // In this mode no ad is requested: the starter's callback runs straight away, after the gate has
  // been handled as for any other start.
  if (GlobalData::isExamine) {
    invoke(cb);
    return;
  }
  NetControl::Instance()->getAdId([this, cb](const std::string& text) { onAdAnswer(text, cb); });
}

std::optional<JsonObject> KVAdUtil::playableAdvertisement(const JsonObject& adAnswer) {
  JsonObject advertisement = Json::getObject(adAnswer, "advertisement");
  const auto sysTime = Json::getString(advertisement, "SysDate");
  if (!sysTime || !Json::getString(advertisement, "adUpId") || !Json::has(advertisement, "cdSecond")) {
    engine::logWarn("kivo_ad KVAdUtil: the ad answer lacks \"SysDate\", \"adUpId\" or \"cdSecond\"; no video is played");
    return std::nullopt;
  }
  // A missing "apkCD" is passed as empty text, which compareIsRestrictAd treats as no restriction.
  if (compareIsRestrictAd(*sysTime, Json::getStringOr(advertisement, "apkCD", ""), true)) return std::nullopt;
  return advertisement;
}

bool KVAdUtil::videoFailed(const JsonObject& answer) {
  // A "failType" of 0 passes; 1 or a missing field counts as failed.
  return !Json::has(answer, "failType") || Json::getInt(answer, "failType") > 0;
}

JsonObject KVAdUtil::showReportObject(const JsonObject& answer, const std::string& adUpId) const {
  JsonObject report = JsonObject::object();
  report["ecpm"] = Json::getInt(answer, "ecpm");
  report["isClicked"] = Json::getBool(answer, "isClicked");
  // Empty in the first report of a sequence; the reports PanelReward sends later carry the code
  // that onShowRewardAnswer kept.
  report["ranCode"] = mRanCode;
  report["adUpId"] = adUpId;
  return report;
}

void KVAdUtil::onAdAnswer(const std::string& text, const AdCallback& cb) {
  engine::logInfo("kivo_ad KVAdUtil getAdId answer: {}", text);
  const JsonObject res = NetControl::CheckHttpRes(text, kUnknownError);
  if (hasErr(res)) {
    invoke(cb);
    return;
  }
  if (auto advertisement = playableAdvertisement(res))
    showRewardAd_first(*advertisement, cb);
  else
    invoke(cb);
}

void KVAdUtil::showRewardAd_first(const JsonObject& advertisement, AdCallback cb) {
  const std::string adUpId = Json::getStringOr(advertisement, "adUpId", "");
  const int downTime = Json::getInt(advertisement, "cdSecond");
  showRewardAd(adUpId, kAdSpaceId, downTime,
               [this, cb, adUpId](const JsonObject& answer) { onHostAnswer(answer, cb, adUpId); });
}

void KVAdUtil::showRewardAd(const std::string& adId, const std::string& adSpaceId, int downTime,
                            RewardAdCallback callBack) {
  JsonObject msg = JsonObject::object();
  msg["methed"] = "showRewardAd";
  msg["adId"] = adId;
  msg["adSpaceId"] = adSpaceId;
  msg["downTime"] = downTime;
  // Set before the message is sent, so that an answer arriving during callNativce already finds
  // its receiver.
  _rewardAdBack = std::move(callBack);
  const std::string text = Json::dump(msg);
  engine::logInfo("kivo_ad KVAdUtil play message: {}", text);
  AndroidBridge::Instance()->callNativce(text);
}

void KVAdUtil::onHostAnswer(const JsonObject& answer, const AdCallback& cb, const std::string& adUpId) {
  if (videoFailed(answer)) invoke(cb);
  const int ecpm = Json::getInt(answer, "ecpm");
  NetControl::Instance()->showReward(showReportObject(answer, adUpId), [this, cb, ecpm, adUpId](const std::string& text) {
    onShowRewardAnswer(text, cb, ecpm, adUpId);
  });
}

void KVAdUtil::onShowRewardAnswer(const std::string& text, const AdCallback& cb, int ecpm,
                                  const std::string& adUpId) {
  engine::logInfo("kivo_ad KVAdUtil showReward answer: {}", text);
  JsonObject res = NetControl::CheckHttpRes(text, kUnknownError);
  if (hasErr(res)) {
    invoke(cb);
    return;
  }
  mRanCode = Json::getStringOr(res, "ranCode", "");
  if (Json::has(res, "bonusFlag") && Json::getInt(res, "bonusFlag") == 1) {
    // The panel's data is filled from this one object, so the values known from the host's answer
    // and the ad answer are added to the server's fields here.
    Json::set(res, "ecpm", ecpm);
    Json::set(res, "adUpId", adUpId);
    showRewardUI_fist(res, cb);
    return;
  }
  CommonUtil::showToast(ConstValue::TextTip::plsRetryLater, false);
  invoke(cb);
}

void KVAdUtil::showRewardUI_fist(const JsonObject& json, AdCallback cb) {
  engine::logInfo("kivo_ad KVAdUtil.showRewardUI_fist: {}", Json::dump(json));
  auto data = std::make_shared<PanelRewardData>();
  // The first video counts as number 1, which makes claimObject send deductTimes as true; the
  // panel raises the number for each further video.
  data->mAdNum = 1;
  // Fields the server left out keep the defaults of PanelRewardData, hence the tests before
  // reading.
  if (Json::has(json, "species")) data->mCurSpecies = Json::getInt(json, "species");
  if (Json::has(json, "lotteryTicket")) data->mCurTickect = Json::getInt(json, "lotteryTicket");
  data->mBackFun = std::move(cb);
  data->mAdUpId = Json::getStringOr(json, "adUpId", "");
  data->mEcpm = Json::getInt(json, "ecpm");
  if (Json::has(json, "adCd")) data->mNextCdSec = readAdCd(json);
  if (Json::has(json, "moniqi")) data->mIsSimulator = Json::getBool(json, "moniqi");
  engine::Engine::current().subsystem<engine::PanelManager>().open<PanelReward>(data, true);
}

int KVAdUtil::readAdCd(const JsonObject& answer) { return wholeNumberText(answer, "adCd"); }

void KVAdUtil::rewardBack(const JsonObject& data) {
  engine::logInfo("kivo_ad KVAdUtil.rewardBack: {}", Json::dump(data));
  if (_rewardAdBack) {
    // A copy: the receiver may send a new play message, which replaces _rewardAdBack.
    RewardAdCallback receiver = _rewardAdBack;
    receiver(data);
  }
  // Independent of the receiver above: from a failNum of 3 on, the failure is recorded even when
  // no receiver is set.
  if (Json::has(data, "failNum") && Json::getInt(data, "failNum") > 2) {
    NetControl::Instance()->recordadfailure([](const std::string& text) {
      const JsonObject res = NetControl::CheckHttpRes(text, kUnknownError);
      if (hasErr(res))
        CommonUtil::showToast(Json::getStringOr(res, "err", kUnknownError), false);
      else
        engine::logInfo("kivo_ad KVAdUtil recordadfailure done");
    });
  }
}

bool KVAdUtil::compareIsRestrictAd(const std::string& sysTime, const std::string& adTime, bool showTip) {
  if (sysTime.empty() || adTime.empty()) return false;
  const engine::DateTime sys = engine::DateTime::parse(sysTime);
  const engine::DateTime ad = engine::DateTime::parse(adTime);
  // Equal times still restrict. With a system time of 10:00:00, an ad time of 10:00:30 restricts
  // and the toast gives the 30 second difference; 09:59:59 does not restrict.
  const bool restricted = ad >= sys;
  if (restricted && showTip) CommonUtil::showToast("广告请求频繁，请" + (ad - sys).toString() + "后重试", false);
  return restricted;
}
