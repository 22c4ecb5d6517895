/*
 * Fills the session's addresses from the client settings and rebuilds the initial session from the
 * copy it kept.
 */
#include "start/session/GlobalData.h"

#include "start/session/GameInfo.h"
#include "start/session/OtherInfo.h"

void GlobalData::applySettings(const PublisherSettings& settings) {
  settings_ = settings;
  urlXY = settings.userAgreementUrl;
  urlYS = settings.privacyPolicyUrl;
  userUrl = settings.serverBaseUrl;
  gameUrl = settings.serverBaseUrl;
}

void GlobalData::resetForTests() {
  SysInfo = ::SysInfo();
  ::SysInfo::resetClassWide();
  UserInfo = ::UserInfo();
  HttpHeader.reset();
  DownloadUrl.reset();
  SmsTimer = 0;
  backToLogin = false;
  smDeviceId.clear();
  isExamine = false;
  // The argument is settings_ itself, so the last applied settings survive and the addresses are
  // derived from them again.
  applySettings(settings_);

  ConstValue::GameInfo::mGameId = ConstValue::GameInfo::kDefaultGameId;
  ConstValue::OtherInfo::mIsOpneRealName = true;
  ConstValue::OtherInfo::smsTime = 60;
}
