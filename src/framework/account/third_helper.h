// The bridge to the game's Android plug-in activity. On desktop it is a stand-in: the device id
// is a random per-install id kept in the protected store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/mono_singleton.h"

class ThirdHelper : public MonoSingleton<ThirdHelper> {
 public:
  const char* typeName() const override { return "ThirdHelper"; }

  // The plug-in activity class whose "GetInstance", "SetContext" and "GetAndroidID" the Android
  // build calls.
  static constexpr const char* kPluginClass = "com.corvane.pluginsHelper.MainActivity";
  static constexpr const char* kDeviceIdKey = "DeviceId";

  // The device id (16 lower-case hex digits), the password of the guest-account and phone
  // logins; the same on every call of one install. Empty when it can be neither read nor kept.
  std::string GetPassword();
  // A new account name: MD5 (32 lower-case hex digits) of `password` followed by the current
  // time as a Windows file time in decimal digits.
  std::string GetAccount(std::string_view password);
  // The current UTC time as a Windows file time: 100-nanosecond intervals since 1601-01-01.
  static std::int64_t FileTimeUtcNow();
};
