#include "data/config/config_paths.h"

#include "data/config/config_assets.h"
#include "framework/localization/localization_component.h"

namespace {

// The member name of the language in force: the localization component's current language
// while it is up (so a change of language applies to every later load), else the one set on
// the config loader.
std::string CurrentLanguage(const ConfigAssets& assets) {
  if (LocalizationComponent::HasInstance())
    return std::string(ToString(LocalizationComponent::Instance()->GetLanguage()));
  return assets.language();
}

}  // namespace

std::string config_detail::FormatKey(std::string_view format,
                                     const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      std::size_t close = format.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = format.substr(i + 1, close - i - 1);
        bool numeric = digits.size() <= 2 &&
                       digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (numeric) {
          std::size_t n = std::stoul(std::string(digits));
          if (n < args.size()) {
            out += args[n];
            i = close;
            continue;
          }
        }
      }
    }
    out += format[i];
  }
  return out;
}

std::string ConfigPath(std::string_view developmentFormat, std::string_view releaseFormat,
                       std::int64_t id) {
  const auto& assets = ConfigAssets::Instance();
  if (assets.development()) return FormatKey(developmentFormat, id);
  return FormatKey(releaseFormat, CurrentLanguage(assets), id);
}
