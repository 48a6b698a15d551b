/*
 * Loads the service settings from a JSON file and builds the request URLs that use them. Current
 * returns an override if one is set, otherwise settings loaded on demand and kept until the engine
 * scope is renewed. Parse starts from the defaults and replaces each one only by an acceptable
 * value, so one bad entry does not spoil the others. The URL helpers share NormalizeHost, which
 * means that Build and MayCarryCredentials judge the same form of a host.
 */
#include "framework/account/service_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace {

// An override lives beside the loaded settings and does not replace them, so removing it brings
// them back into use.
struct SettingsState {
  std::optional<ServiceSettings> override_;
  std::optional<ServiceSettings> loaded;
  EngineScope scope;
};

SettingsState& State() {
  static SettingsState s;
  return s;
}

void ReadString(const nlohmann::json& doc, const char* key, std::string& out, std::string_view where) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (!it->is_string()) {
    engine::LogError(where, ": setting \"", key, "\" must be a text; the default is used");
    return;
  }
  out = it->get<std::string>();
}

void ReadSeconds(const nlohmann::json& doc, const char* key, float& out, std::string_view where) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  // The type test comes first because get<double> throws on a value that is not a number.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() > 3600.0) {
    engine::LogError(where, ": setting \"", key, "\" must be a number of seconds up to 3600; the default is used");
    return;
  }
  out = static_cast<float>(it->get<double>());
}

// A whole number from `least` to `most` (`unit` names what it counts in the log).
template <typename T>
void ReadWhole(const nlohmann::json& doc, const char* key, T& out, std::uint64_t least, std::uint64_t most,
               const char* unit, std::string_view where) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  // The sign is tested before the value is read as unsigned, where -1 would become a huge number.
  // A number with a fraction, even 64.0, is not whole here.
  const bool whole = it->is_number_unsigned() || (it->is_number_integer() && it->get<std::int64_t>() >= 0);
  if (!whole || it->get<std::uint64_t>() < least || it->get<std::uint64_t>() > most) {
    engine::LogError(where, ": setting \"", key, "\" must be a whole number of ", unit, " from ", least, " to ", most,
                     "; the default is used");
    return;
  }
  // The cast is not checked again, so `most` must fit into T.
  out = static_cast<T>(it->get<std::uint64_t>());
}

}  // namespace

ServiceSettings ServiceSettings::Parse(std::string_view text, std::string_view where) {
  ServiceSettings s;
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  // Without a usable document the untouched defaults are returned, so callers get a complete set
  // of settings either way.
  if (doc.is_discarded() || !doc.is_object()) {
    engine::LogError(where, ": not a JSON object; the default settings are used");
    return s;
  }
  ReadString(doc, "accountHost", s.accountHost, where);
  ReadString(doc, "rankHost", s.rankHost, where);
  ReadSeconds(doc, "rankTimeoutSeconds", s.rankTimeoutSeconds, where);
  ReadString(doc, "adsPlatform", s.adsPlatform, where);
  ReadString(doc, "Ads_APP_KEY", s.Ads_APP_KEY, where);
  ReadString(doc, "Ads_APP_ID_ANDROID", s.Ads_APP_ID_ANDROID, where);
  ReadString(doc, "Ads_REWORDVIDEO_ANDROID", s.Ads_REWORDVIDEO_ANDROID, where);
  ReadString(doc, "Ads_APP_ID_IOS", s.Ads_APP_ID_IOS, where);
  ReadString(doc, "Ads_REWORDVIDEO_IOS", s.Ads_REWORDVIDEO_IOS, where);
  ReadString(doc, "Ads_APP_ID_ANDROID_INTER", s.Ads_APP_ID_ANDROID_INTER, where);
  ReadString(doc, "Ads_REWORDVIDEO_ANDROID_INTER", s.Ads_REWORDVIDEO_ANDROID_INTER, where);
  // The limits are 1024 and 1073741824 bytes, both included.
  ReadWhole(doc, "maxFileBytes", s.maxFileBytes, 1u << 10, 1u << 30, "bytes", where);
  ReadWhole(doc, "maxImageSide", s.maxImageSide, 64, engine::kMaxImageFileSide * 2, "pixels", where);
  ReadSeconds(doc, "runWaitSeconds", s.runWaitSeconds, where);
  // Runs after the reading, so it covers a default as well as a value from the file. The
  // comparison is exact, so "Local" counts as unknown.
  if (s.adsPlatform != "local" && s.adsPlatform != "none") {
    engine::LogError(where, ": unknown advert platform \"", s.adsPlatform, "\"; adverts are off");
    s.adsPlatform = "none";
  }
  return s;
}

// The reference points into shared state: Override or a reload can replace what it refers to, so
// values needed for longer should be copied, as Rank::Awake does.
const ServiceSettings& ServiceSettings::Current() {
  SettingsState& st = State();
  // An override returns before the scope and the file are touched.
  if (st.override_) return *st.override_;
  if (st.scope.Renew()) st.loaded.reset();
  if (!st.loaded) {
    const std::filesystem::path file = std::filesystem::path(engine::Application::persistentDataPath()) / kFileName;
    engine::FileRead read = engine::ReadRegularFile(file);
    if (read.status == engine::ReadStatus::Unreadable) {
      engine::LogError(file.string(), ": cannot be read (", read.error, "); the default settings are used");
      st.loaded.emplace();
    } else if (read.ok()) {
      st.loaded = Parse(read.bytes, file.string());
    } else {
      // Any other failure to read gives the defaults without a log line. Filling `loaded` here and
      // in the unreadable case also stops each later call from trying the file again.
      st.loaded.emplace();
    }
  }
  return *st.loaded;
}

void ServiceSettings::Override(std::optional<ServiceSettings> settings) {
  State().override_ = std::move(settings);
}

// ---- URLs -----------------------------------------------------------------------------------

std::string ServiceUrl::Encode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three bytes per input byte is the worst case, so the text never has to grow.
  out.reserve(value.size() * 3);
  for (unsigned char c : value) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      // Each byte outside the unreserved set becomes a percent sign and two hex digits: a space,
      // 0x20, splits into 2 and 0 and gives "%20". Multi-byte UTF-8 characters are encoded byte by
      // byte.
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::optional<std::string> ServiceUrl::NormalizeHost(std::string_view host) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!host.empty() && blank(host.front())) host.remove_prefix(1);
  while (!host.empty() && blank(host.back())) host.remove_suffix(1);
  // A host without a scheme gets https, so "host:8080//" ends up as host:8080 behind the https
  // scheme. Trailing slashes go because Build appends a path with its own.
  std::string scheme = "https";
  std::string_view rest = host;
  if (const auto sep = host.find("://"); sep != std::string_view::npos) {
    scheme.assign(host.substr(0, sep));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return std::nullopt;
    rest = host.substr(sep + 3);
  }
  while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  // Refuses an empty host, a port without a name and a colon without a port.
  if (rest.empty() || rest.front() == ':' || rest.front() == '/' || rest.back() == ':') return std::nullopt;
  for (unsigned char c : rest) {
    // A '?' or '#' would end the host part early and '@' would turn what precedes it into user
    // information, so the request could go somewhere other than the text suggests.
    if (c <= 0x20 || c == 0x7F || c == '?' || c == '#' || c == '@' || c == '\\') return std::nullopt;
  }
  return scheme + "://" + std::string(rest);
}

// Accepts any usable https host, but plain http only for this machine itself: localhost, the IPv6
// loopback or a 127 address.
bool ServiceUrl::MayCarryCredentials(std::string_view host) {
  const std::optional<std::string> base = NormalizeHost(host);
  if (!base) return false;
  constexpr std::string_view kHttps = "https://", kHttp = "http://";
  std::string_view rest(*base);
  if (rest.substr(0, kHttps.size()) == kHttps) return true;
  // NormalizeHost yields just two schemes, so what remains here begins with http.
  rest.remove_prefix(kHttp.size());
  rest = rest.substr(0, rest.find('/'));
  std::string name;
  if (!rest.empty() && rest.front() == '[') {
    // The brackets stay in the name, as its own colons must not be taken for a port separator.
    // Without a closing bracket npos + 1 wraps to 0, and the empty name fails below.
    name.assign(rest.substr(0, rest.find(']') + 1));
  } else {
    name.assign(rest.substr(0, rest.find(':')));
  }
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "localhost" || name == "[::1]") return true;
  // 127.a.b.c, each part a number up to 255.
  int parts = 0;
  std::size_t start = 0;
  // The equal case makes a trailing dot yield an empty last part, which is refused.
  while (start <= name.size()) {
    const std::size_t dot = std::min(name.find('.', start), name.size());
    const std::string_view part = std::string_view(name).substr(start, dot - start);
    // Length and digits are checked before std::stoi, which therefore can neither throw nor
    // overflow.
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(std::string(part)) > 255)
      return false;
    if (parts == 0 && part != "127") return false;
    ++parts;
    start = dot + 1;
  }
  // Shortened forms are refused: "127.1" has only two parts.
  return parts == 4;
}

// Only query values are encoded; the path and the keys are appended as given and must already be
// fit for a URL. Path "/rank" with userId 7 and rankType 3 ends in "/rank?userId=7&rankType=3".
std::optional<std::string> ServiceUrl::Build(std::string_view host, std::string_view path,
                                             std::initializer_list<std::pair<std::string_view, std::string>> query) {
  std::optional<std::string> base = NormalizeHost(host);
  if (!base) return std::nullopt;
  std::string url = *base;
  url += path;
  char sep = '?';
  for (const auto& [key, value] : query) {
    url.push_back(sep);
    url += key;
    url.push_back('=');
    url += Encode(value);
    sep = '&';
  }
  return url;
}
