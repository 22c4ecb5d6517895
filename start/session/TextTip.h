#pragma once
// The fixed texts the publisher layer shows to the player, unchanged (the
// spaces in "登 录" and the full-width commas are part of the texts). Some
// rows are shown by no screen logic; they stay in the table all the same.
#include <string>

namespace ConstValue {

struct TextTip {
  TextTip() = delete;

  static inline const std::string phoneNumErr = "请输入正确的手机号码";
  static inline const std::string smsCodeInput = "请输入验证码";
  static inline const std::string pwdTooShort = "请输入正确的密码，需大于4位";
  static inline const std::string pwdDiff = "两次输入密码不一致";
  static inline const std::string registerSuccess = "注册成功";
  static inline const std::string getSmsCodeSuccess = "获取验证码成功";
  static inline const std::string getSmsCodeFail = "获取验证码失败";
  static inline const std::string getSmsCode = "获取";
  static inline const std::string titleLogin = "登录游戏";
  static inline const std::string titleRegister = "注册账号";
  static inline const std::string titleChngePwd = "修改密码";
  static inline const std::string changePwdSuccess = "修改密码成功";
  static inline const std::string btnLogin = "登 录";
  static inline const std::string btnRegister = "注 册";
  static inline const std::string btnChangePwd = "下一步";
  static inline const std::string btnSure = "确 定";
  static inline const std::string appUseAgree = "必须同意才可使用应用";
  static inline const std::string plsEnterName = "请输入姓名";
  static inline const std::string plsEnterId = "请输入身份证号";
  static inline const std::string plsRetry = "请重试";
  static inline const std::string plsRetryLater = "请稍后再试";
  static inline const std::string gameLoadingTip = "游戏加载中...";
  static inline const std::string logoutPassive = "登录失效，请重新登录";
  static inline const std::string rewardClaimed = "奖励已领取";
};

}  // namespace ConstValue
