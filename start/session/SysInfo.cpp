/*
 * Resets statics only; an instance's token and version code stay.
 */
#include "start/session/SysInfo.h"

void SysInfo::resetClassWide() {
  _deviceversionname = kDefaultVersionName;
  _appName = std::string("QYX");
  _osType = std::string("ANDROID");
  _macAddress = std::string();
  _appType = 0;
}
