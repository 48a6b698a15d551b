// Forming asset keys from the path formats of GameConstData.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/config/config_enums.h"

namespace config_detail {
template <typename T>
std::string KeyPart(const T& value) {
  if constexpr (std::is_enum_v<T>)
    return EnumName(value);
  else if constexpr (std::is_integral_v<T>)
    return std::to_string(value);
  else
    return std::string(value);
}
std::string FormatKey(std::string_view format, const std::vector<std::string>& args);
}  // namespace config_detail

// Replaces {0}, {1}, ... by the arguments: numbers in decimal, enumeration values by their
// member names, texts as they are. A placeholder without an argument stays as it is.
template <typename... Args>
std::string FormatKey(std::string_view format, const Args&... args) {
  return config_detail::FormatKey(format, {config_detail::KeyPart(args)...});
}

// The asset key of a config record by id: the development format with the id when the
// development switch of the config loader is on, else the release format with the member name
// of the current language (the localization component's, while it is up) and the id.
std::string ConfigPath(std::string_view developmentFormat, std::string_view releaseFormat,
                       std::int64_t id);
