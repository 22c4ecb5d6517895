#pragma once
// Device and app record of the session. The device token and the version code
// belong to the instance; the other values are class-wide (one value for the
// process, whichever instance reaches them). Every getter supplies a fallback.
#include <cstdint>
#include <optional>
#include <string>

class SysInfo {
 public:
  static inline const std::string kDefaultDeviceToken = "3c6e1f2a-8b4d-47e9-a2c5-d0f9e7b1c3a8";
  static constexpr int32_t kDefaultVersionCode = 30;
  static inline const std::string kDefaultVersionName = "2.1.9";

  // Setters store the value unchanged, none included.
  std::string Devicetoken() const { return _deviceToken.value_or(kDefaultDeviceToken); }
  void setDevicetoken(std::optional<std::string> v) { _deviceToken = std::move(v); }

  int32_t Deviceversion() const { return _deviceversion < 1 ? kDefaultVersionCode : _deviceversion; }
  void setDeviceversion(int32_t v) { _deviceversion = v; }

  std::string Deviceversionname() const { return _deviceversionname.value_or(kDefaultVersionName); }
  void setDeviceversionname(std::optional<std::string> v) { _deviceversionname = std::move(v); }

  // Never set reads "QYX"; set to none reads "KIVO".
  std::string AppName() const { return _appName.value_or("KIVO"); }
  void setAppName(std::optional<std::string> v) { _appName = std::move(v); }

  std::string OsType() const { return "ANDROID"; }
  void setOsType(std::optional<std::string> v) { _osType = std::move(v); }

  std::string MacAddress() const { return _macAddress.value_or(""); }
  void setMacAddress(std::optional<std::string> v) { _macAddress = std::move(v); }

  int32_t AppType() const { return _appType < 1 ? 0 : _appType; }
  void setAppType(int32_t v) { _appType = v; }

  // Puts the class-wide values back to their initial state (test fixtures only).
  static void resetClassWide();

 private:
  std::optional<std::string> _deviceToken = kDefaultDeviceToken;
  int32_t _deviceversion = kDefaultVersionCode;

  static inline std::optional<std::string> _deviceversionname = kDefaultVersionName;
  static inline std::optional<std::string> _appName = std::string("QYX");
  static inline std::optional<std::string> _osType = std::string("ANDROID");
  static inline std::optional<std::string> _macAddress = std::string();
  static inline int32_t _appType = 0;
};
