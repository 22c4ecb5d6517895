/*
 * Lets the player settle an offer or go on to a further video, each step continuing in the answer
 * to the one before: claim, ad request, play message through KVAdUtil, show report, then a new
 * offer in the same panel. Amounts, ad id and the starter's callback live in the PanelRewardData
 * that OnOpen adopts before it refreshes the display. Answers are wrapped in whileOpen, so their
 * handlers work on the panel only while it is open. The handlers here close it through finish,
 * which finished_ limits to one run.
 */
#include "ads/PanelReward.h"

#include "ads/KVAdUtil.h"
#include "ads/PanelRewardData.h"
#include "bridge/CommonUtil.h"
#include "engine/log/Logger.h"
#include "engine/routine/RoutineWait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/NetControl.h"
#include "start/session/TextTip.h"

using engine::Json;
using engine::JsonObject;

namespace {

constexpr const char* kUnknownError = "未知错误";

// Runs fn on the panel only while it is still open; late answers are logged and dropped.
template <class Fn>
auto whileOpen(PanelReward& panel, const char* what, Fn fn) {
  // The weak reference covers a panel that has been destroyed, isOpen one that still exists but
  // has closed. Only the pointer in what is kept, so it must outlive the callback, as a string
  // literal does.
  return [ref = engine::WeakRef<PanelReward>(&panel), what, fn](auto&&... args) {
    PanelReward* p = ref.get();
    if (!p || !p->isOpen()) {
      engine::logInfo("kivo_ad PanelReward: {} arrived after the panel closed; ignored", what);
      return;
    }
    fn(*p, std::forward<decltype(args)>(args)...);
  };
}

std::string errText(const JsonObject& res, const std::string& fallback) {
  return Json::getStringOr(res, "err", fallback);
}

}  // namespace

PanelRewardData& PanelReward::mPrivateData() {
  if (!data_) data_ = std::make_shared<PanelRewardData>();
  return *data_;
}

void PanelReward::adopt(const engine::PanelDataPtr& data) {
  auto d = std::dynamic_pointer_cast<PanelRewardData>(data);
  // Missing data or data of another type is replaced by a fresh default object, so amounts from an
  // earlier opening do not carry over.
  data_ = d ? d : std::make_shared<PanelRewardData>();
}

void PanelReward::OnInit(const engine::PanelDataPtr& data) {
  adopt(data);
  bg = &bindObject("bg");
  coin = &bind<engine::Text>("coin");
  coinTotal = &bind<engine::Text>("coinTotal");
  claim = &bind<engine::Button>("claim");
  another = &bind<engine::Button>("another");
  red = &bind<engine::Image>("red");
  time = &bind<engine::Text>("time");
  close = &bind<engine::Button>("close");
  simulator_bg = &bindObject("simulator_bg");
  simulator_claim = &bind<engine::Button>("simulator_claim");
  close->addListener([this] { clickClose(); });
  claim->addListener([this] { clickClaim(); });
  another->addListener([this] { clickAnother(); });
  // Both layouts lead to the same claim; refreshUI decides which of them is visible.
  simulator_claim->addListener([this] { clickClaim(); });
}

void PanelReward::OnOpen(const engine::PanelDataPtr& data) {
  adopt(data);
  refreshUI(true);
}

void PanelReward::ClearUIComponents() {
  bg = simulator_bg = nullptr;
  coin = coinTotal = time = nullptr;
  claim = another = close = simulator_claim = nullptr;
  red = nullptr;
  data_.reset();
}

JsonObject PanelReward::claimObject() {
  const PanelRewardData& d = mPrivateData();
  JsonObject o = JsonObject::object();
  // True only for the reward of the first video: mAdNum 1 gives true, 2 and above give false.
  o["deductTimes"] = d.mAdNum == 1;
  o["species"] = d.mCurSpecies;
  o["lotteryTicket"] = 0;
  o["adUpId"] = d.mAdUpId;
  o["ecpm"] = d.mEcpm;
  return o;
}

void PanelReward::finish() {
  if (finished_) return;
  // Set before Close and the callback, so that a call coming back here from either of them returns
  // at once.
  finished_ = true;
  // The callback may start a new sequence; take it before the data goes with the panel.
  AdCallback back = mPrivateData().mBackFun;
  Close();
  if (back) back();
}

// With isGet the current offer is claimed first and the panel closes when the answer comes, even
// if the claim was refused; without it the panel closes immediately.
void PanelReward::onClose(bool isGet) {
  if (finished_) return;
  if (!isGet) {
    finish();
    return;
  }
  delayBtnTime(*close);
  delayBtnTime(*claim);
  delayBtnTime(*another);
  NetControl::InstanceIn(engine())->getReward(claimObject(), whileOpen(*this, "the claim answer", [](PanelReward& p, const std::string& text) {
    const JsonObject res = NetControl::CheckHttpRes(text, kUnknownError);
    if (Json::has(res, "err"))
      engine::logInfo("kivo_ad getReward Failed>>{}", text);
    else
      CommonUtil::showToast(ConstValue::TextTip::rewardClaimed, false);
    p.finish();
  }));
}

void PanelReward::clickClose() { onClose(true); }

void PanelReward::clickClaim() { sendClaim(false); }

void PanelReward::clickAnother() { sendClaim(true); }

void PanelReward::sendClaim(bool thenAnother) {
  delayBtnTime(*claim);
  delayBtnTime(*another);
  // With no offer left, as after a claim that went on to another video, there is nothing to send,
  // so either button leads straight to the next video.
  if (mPrivateData().mCurSpecies <= 0) {
    getAdIdAndShowVideo();
    return;
  }
  NetControl::InstanceIn(engine())->getReward(
      claimObject(), whileOpen(*this, "the claim answer", [thenAnother](PanelReward& p, const std::string& text) {
        const JsonObject res = NetControl::CheckHttpRes(text, ConstValue::TextTip::plsRetry);
        if (Json::has(res, "err")) {
          engine::logInfo("kivo_ad getReward Failed>>{}", text);
          CommonUtil::showToast(errText(res, ConstValue::TextTip::plsRetry), false);
          // A refused claim keeps the panel and its offer, so the player can press again once the
          // buttons are enabled.
          return;
        }
        if (!thenAnother) {
          CommonUtil::showToast(ConstValue::TextTip::rewardClaimed, false);
          p.finish();
          return;
        }
        PanelRewardData& d = p.mPrivateData();
        // The claimed amount moves to the total before the next video: a total of 10 with an offer
        // of 5 becomes 15 and 0. Clearing the offer keeps a later claim object from carrying the
        // same amount again.
        d.mAllSpecies += d.mCurSpecies;
        d.mCurSpecies = 0;
        d.mCurTickect = 0;
        // No countdown is started here, since the next one belongs to the offer that follows the
        // video.
        p.refreshUI(false);
        p.getAdIdAndShowVideo();
      }));
}

void PanelReward::delayBtnTime(engine::Button& btn) {
  btn.interactable = false;
  // The button may be destroyed during the wait, so the routine holds a weak reference, passed as
  // a parameter to be kept in the coroutine's own frame.
  auto reenable = [](engine::WeakRef<engine::Button> b) -> engine::Routine {
    co_await engine::waitForSecondsRealtime(kButtonDelaySeconds);
    if (b) b->interactable = true;
  };
  startRoutine(reenable(engine::WeakRef<engine::Button>(&btn)));
}

void PanelReward::getAdIdAndShowVideo() {
  PanelRewardData& d = mPrivateData();
  // Counted when the ad is requested, not when a video has played, so the number rises even if the
  // request brings no ad.
  d.mAdNum += 1;
  engine::logInfo("kivo_ad PanelReward video number {}", d.mAdNum);
  NetControl::InstanceIn(engine())->getAdId(whileOpen(*this, "the ad answer", [](PanelReward& p, const std::string& text) {
    const JsonObject res = NetControl::CheckHttpRes(text, kUnknownError);
    if (Json::has(res, "err")) {
      CommonUtil::showToast(errText(res, kUnknownError), false);
      return;
    }
    // A restricted or unusable ad leaves the panel open as it is.
    if (auto advertisement = KVAdUtil::Instance().playableAdvertisement(res)) p.showRewardAd(*advertisement);
  }));
}

void PanelReward::showRewardAd(const JsonObject& advertisement) {
  // Stored before the play message because both the show report and a later claim take the ad id
  // from the data.
  mPrivateData().mAdUpId = Json::getStringOr(advertisement, "adUpId", "");
  KVAdUtil::Instance().showRewardAd(mPrivateData().mAdUpId, KVAdUtil::kAdSpaceId,
                                    Json::getInt(advertisement, "cdSecond"),
                                    whileOpen(*this, "the video answer", [](PanelReward& p, const JsonObject& answer) {
                                      p.onHostAnswer(answer);
                                    }));
}

void PanelReward::onHostAnswer(const JsonObject& answer) {
  // Tested before videoFailed, whose early return would leave the panel open. A failNum of 3
  // closes it without a claim, while a failed video with 1 or 2 leaves it open for another try.
  if (Json::has(answer, "failNum") && Json::getInt(answer, "failNum") > 2) {
    onClose(false);
    return;
  }
  if (KVAdUtil::videoFailed(answer)) return;
  const JsonObject report = KVAdUtil::Instance().showReportObject(answer, mPrivateData().mAdUpId);
  NetControl::InstanceIn(engine())->showReward(report, whileOpen(*this, "the show report answer", [](PanelReward& p, const std::string& text) {
    p.onShowRewardAnswer(text);
  }));
}

void PanelReward::onShowRewardAnswer(const std::string& text) {
  engine::logInfo("kivo_ad PanelReward showReward answer: {}", text);
  const JsonObject res = NetControl::CheckHttpRes(text, kUnknownError);
  if (Json::has(res, "err")) {
    CommonUtil::showToast(ConstValue::TextTip::plsRetry, false);
    onClose(false);
    return;
  }
  if (Json::has(res, "bonusFlag") && Json::getInt(res, "bonusFlag") == 1) {
    PanelRewardData& d = mPrivateData();
    d.mCurTickect = Json::getInt(res, "lotteryTicket");
    d.mCurSpecies = Json::getInt(res, "species");
    // Without "adCd" the wait is 5 seconds; with one that is not a whole number in text, readAdCd
    // gives 0 and there is no wait.
    d.mNextCdSec = Json::has(res, "adCd") ? KVAdUtil::readAdCd(res) : 5;
    engine::logInfo("kivo_ad PanelReward new offer {}, next video in {} s", d.mCurSpecies, d.mNextCdSec);
    refreshUI(true);
    return;
  }
  CommonUtil::showToast(ConstValue::TextTip::plsRetryLater, false);
  // No claim is sent on this way out: the previous offer was settled before this video was
  // requested, and the answer brought no new one.
  onClose(false);
}

void PanelReward::refreshUI(bool checkNextCd) {
  const PanelRewardData& d = mPrivateData();
  bg->setActive(!d.mIsSimulator);
  simulator_bg->setActive(d.mIsSimulator);
  coin->text = std::to_string(d.mCurSpecies);
  coinTotal->text = std::to_string(d.mAllSpecies);
  time->text = std::to_string(d.mNextCdSec);
  if (!checkNextCd) return;
  // Two running countdowns would both lower mNextCdSec and the seconds would pass too fast, so the
  // old one is stopped first.
  stopRoutine(countdown_);
  countdown_ = startRoutine(tickNextBtnE());
}

engine::Routine PanelReward::tickNextBtnE() {
  // The remaining time is kept in the data and read again after each wait. Starting from 3, the
  // text shows 3, 2 and 1 a second apart, then 0 when the button is released below.
  while (mPrivateData().mNextCdSec > 0) {
    PanelRewardData& d = mPrivateData();
    engine::logInfo("kivo_ad PanelReward next video in {}", d.mNextCdSec);
    red->gameObject().setActive(true);
    another->interactable = false;
    time->text = std::to_string(d.mNextCdSec);
    d.mNextCdSec -= 1;
    co_await engine::waitForSecondsRealtime(1);
  }
  // With a start value of 0 the loop is skipped, and the button is enabled after this one frame.
  co_await engine::nextFrame();
  red->gameObject().setActive(false);
  another->interactable = true;
  time->text = std::to_string(mPrivateData().mNextCdSec);
}
