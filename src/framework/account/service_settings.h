// Settings of the remote services and the advert platform: the account and ranking hosts, the
// ranking request's time-out, which advert platform runs and its ids and key. They are read
// from "settings.json" in the persistent data folder (every key optional); docs/settings.md
// lists the keys and their defaults.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/files.h"
#include "engine/gfx/sprite.h"
#include "framework/assets/engine_scope.h"

struct ServiceSettings {
  static constexpr const char* kFileName = "settings.json";

  // Service hosts with their scheme ("https://rank.example.com", "http://127.0.0.1:8080"); a
  // host without a scheme is taken as HTTPS. Empty: the service is not configured and every
  // request to it fails at once as a failed connection.
  std::string accountHost;
  std::string rankHost;
  // Seconds the ranking request may take in all (0 or less: only the transport's connection
  // time-out).
  float rankTimeoutSeconds = 10.0f;

  // The advert platform: "local" (the built-in stand-in) or "none" (no adverts).
  std::string adsPlatform = "local";
  std::string Ads_APP_KEY = "5f0e3c9a7b1d42e68c4a9f2b7d1e6c30";
  std::string Ads_APP_ID_ANDROID = "a6000000000001";
  std::string Ads_REWORDVIDEO_ANDROID = "b6000000000001";
  std::string Ads_APP_ID_IOS = "a6000000000002";
  std::string Ads_REWORDVIDEO_IOS = "b6000000000002";
  std::string Ads_APP_ID_ANDROID_INTER = "a6000000000003";
  std::string Ads_REWORDVIDEO_ANDROID_INTER = "b6000000000003";

  // Game seconds an automated run (headless, or steered by the autopilot) may go without play
  // before it is given up with exit status 1 (0 or less: no bound).
  float runWaitSeconds = 120.0f;

  // The largest file the game reads whole (preferences, credentials, saves), 1 KiB to 1 GiB.
  std::size_t maxFileBytes = engine::kDefaultMaxFileBytes;
  // The largest side in pixels of a texture made of an image file, 64 to 32768.
  int maxImageSide = engine::kDefaultMaxImageSide;

  // The settings of the current persistent data folder, read once per engine (or the ones set
  // by Override). A missing file gives the defaults; a malformed file or a value of the wrong
  // type is logged and that value keeps its default.
  static const ServiceSettings& Current();
  // Replaces the settings read from the file until cleared with nullopt (tests, tools).
  static void Override(std::optional<ServiceSettings> settings);

  // The settings described by a JSON object text; `where` names the source in log lines.
  static ServiceSettings Parse(std::string_view text, std::string_view where);
};

// Host and query handling of the service requests.
struct ServiceUrl {
  // RFC 3986 percent-encoding: every byte outside A-Z a-z 0-9 - . _ ~ becomes %XX.
  static std::string Encode(std::string_view value);
  // The host in the form requests use: surrounding blanks and trailing '/' removed, "https://"
  // put in front when it has no scheme. Nullopt for an empty host, a scheme other than http and
  // https, or a host holding blanks, control characters, '?', '#', '@' or '\'.
  static std::optional<std::string> NormalizeHost(std::string_view host);
  // Whether a request carrying a credential (password, SMS code, id number) may go to `host`:
  // over https, or over plain http only to a loopback host (localhost, 127.x.x.x, [::1]).
  static bool MayCarryCredentials(std::string_view host);
  // host + path + "?" + key=value pairs joined by '&', every value percent-encoded; nullopt
  // when the host is not usable.
  static std::optional<std::string> Build(std::string_view host, std::string_view path,
                                          std::initializer_list<std::pair<std::string_view, std::string>> query);
};
