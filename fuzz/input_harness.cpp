/*
 * Runs the parsers of outside input on raw bytes and checks what they promise about the result.
 * Rejecting an input is a normal answer; a broken promise goes through Require, which aborts the
 * process. Entry points whose reader works on files write the input into a scratch folder that is
 * emptied first, and several use the first input byte to choose a format or parser. Where data can
 * be written again, it is saved, reread and compared. The animator entry alone keeps an engine
 * alive between inputs.
 */
#include "input_harness.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "app/script_command.h"
#include "data/save/player_data.h"
#include "data/save/save_data.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/sprite.h"
#include "engine/nrbf/codec.h"
#include "framework/account/protected_store.h"
#include "framework/account/service_replies.h"
#include "framework/account/service_settings.h"
#include "framework/account/user_names.h"
#include "framework/save/save_store.h"
#include "quiet.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::string_view Text(const std::uint8_t* data, std::size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Unlike assert, this check also stays active in builds that define NDEBUG.
void Require(bool holds) {
  if (!holds) std::abort();
}

// A scratch folder of this process (in memory where the system has one), emptied per input.
const fs::path& Scratch() {
  // Chosen and created once per process. The process id in the name keeps fuzzers running in
  // parallel out of each other's files.
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("qo-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void Empty(const fs::path& dir) {
  // The error-code overloads report failures without throwing, so a folder that cannot be removed
  // does not end the run as an uncaught exception.
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
}

void WriteFile(const fs::path& p, std::string_view bytes) {
  // Binary mode keeps the bytes unchanged, and the stream closes when the function returns, so a
  // store opened afterwards sees the complete file.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The credential file's sealing, as the store's format documents it: "QOPS", version 1, a
// 12-byte nonce, the AES-256-GCM ciphertext and its 16-byte tag, magic and version authenticated.
std::string Seal(const unsigned char* key, std::string_view plain) {
  const unsigned char header[5] = {'Q', 'O', 'P', 'S', 1};
  // With a constant nonce the sealed file depends only on the key and the text, so the same input
  // always produces the same file.
  const unsigned char nonce[12] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
  std::vector<unsigned char> cipher(plain.size() + 16);
  unsigned char tag[16];
  int len = 0, total = 0;
  EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
  // The first call only selects the cipher, because the nonce length has to be set before the key
  // and nonce are supplied.
  EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
  EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr);
  EVP_EncryptInit_ex(c, nullptr, nullptr, key, nonce);
  // A null output pointer marks the header as authenticated but not encrypted data. It must be
  // passed before the text.
  EVP_EncryptUpdate(c, nullptr, &len, header, 5);
  EVP_EncryptUpdate(c, cipher.data(), &len, reinterpret_cast<const unsigned char*>(plain.data()),
                    static_cast<int>(plain.size()));
  total = len;
  // GCM does not pad, so this adds no bytes and the ciphertext is as long as the text. The tag can
  // be fetched only after this call. Ten bytes of text make a file of 5 + 12 + 10 + 16 = 43 bytes.
  EVP_EncryptFinal_ex(c, cipher.data() + total, &len);
  total += len;
  EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, 16, tag);
  EVP_CIPHER_CTX_free(c);
  std::string out(reinterpret_cast<const char*>(header), 5);
  out.append(reinterpret_cast<const char*>(nonce), 12);
  out.append(reinterpret_cast<const char*>(cipher.data()), static_cast<std::size_t>(total));
  out.append(reinterpret_cast<const char*>(tag), 16);
  return out;
}

// Created at the first use and never deleted, so no engine shutdown takes place during static
// destruction.
engine::Engine& SharedEngine() {
  static engine::Engine* eng = [] {
    auto* e = new engine::Engine();
    return e;
  }();
  return *eng;
}

}  // namespace

// Accepted means that the text produced a UserIdRecord entry. The settings parser gets the same
// text first, and its result is not used.
bool ReadPreferences(const std::uint8_t* data, std::size_t size) {
  Quiet();
  const std::string_view text = Text(data, size);
  ServiceSettings::Parse(text, "fuzz settings.json");
  const fs::path dir = Scratch() / "prefs";
  Empty(dir);
  const fs::path file = dir / "prefs.json";
  WriteFile(file, text);
  bool accepted = false;
  {
    engine::PreferenceStore store(file);
    accepted = store.HasKey("UserIdRecord");
    const int id = store.GetInt("UserIdRecord", -1);
    const std::string name = store.GetString("NickName", "");
    const float time = store.GetFloat("Time", 0.0f);
    Require(std::isfinite(time));
    // Changing one key forces a real save. The second store then has to find that key and still
    // give the same id and name as before, and a missing key must yield the same default.
    store.SetInt("Written", 7);
    Require(store.Save());
    engine::PreferenceStore again(file);
    Require(again.GetInt("Written") == 7);
    Require(again.GetInt("UserIdRecord", -1) == id);
    Require(again.GetString("NickName", "") == name);
  }
  return accepted;
}

bool ReadCredentials(const std::uint8_t* data, std::size_t size) {
  Quiet();
  // A fixed key lets Seal and the store agree, because the same 32 bytes are written to the key
  // file before the store opens the folder.
  static const unsigned char key[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                        17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
  const fs::path dir = Scratch() / "credentials";
  Empty(dir);
  // The folder and the key file are limited to their owner before the store is created, whatever
  // mode the process's umask gave them.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
  const fs::path keyFile = dir / ProtectedStore::kKeyFile;
  WriteFile(keyFile, std::string_view(reinterpret_cast<const char*>(key), sizeof key));
  fs::permissions(keyFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  const std::string_view rest = size > 0 ? Text(data + 1, size - 1) : std::string_view();
  // The lowest bit of the first byte picks the layer under test. When set, the rest is sealed
  // correctly and so gets past the authentication to the parser of the decrypted text; when clear,
  // the rest is the file itself and exercises the header and tag checks.
  WriteFile(dir / ProtectedStore::kDataFile, size > 0 && (data[0] & 1) ? Seal(key, rest) : std::string(rest));
  ProtectedStore store(dir);
  const bool accepted = store.Get("PasswordRecord").has_value();
  // A value that is written (bytes that are not UTF-8 are refused) reads back after a reload.
  const std::string value(rest.substr(0, 64));
  if (store.Set("PasswordRecord", value)) {
    ProtectedStore again(dir);
    // An empty optional compares unequal to any string, so a lost value fails here just as a
    // changed one does.
    Require(again.Get("PasswordRecord") == value);
  }
  return accepted;
}

// Checks both sides of the parser's contract: a rejected script must come with an error text, and
// an accepted one may hold only finite positions and finite, non-negative times. The comparison
// with 0 alone would let infinity through.
bool ParseScript(const std::uint8_t* data, std::size_t size) {
  Quiet();
  std::vector<ScriptCommand::Step> steps;
  std::string error;
  const bool accepted = ScriptCommand::Parse(std::string(Text(data, size)), steps, error);
  if (!accepted) {
    Require(!error.empty());
    return false;
  }
  for (const ScriptCommand::Step& s : steps) {
    Require(std::isfinite(s.seconds) && s.seconds >= 0);
    Require(std::isfinite(s.x) && std::isfinite(s.y));
  }
  return true;
}

bool ReadImageSize(const std::uint8_t* data, std::size_t size) {
  Quiet();
  if (size == 0) return false;
  // The low bit of the first byte selects the PNG parser or the other one, and only the bytes
  // after it are treated as the image.
  const bool png = data[0] & 1;
  int w = 0, h = 0;
  if (!engine::ParseImageSize(Text(data + 1, size - 1), png, w, h)) return false;
  Require(w >= 1 && h >= 1 && w <= engine::kMaxImageFileSide && h <= engine::kMaxImageFileSide);
  // The raster must fit each cap and say truthfully whether it was reduced. A 100 by 40 PNG has
  // scale 1, so it is capped at 64; any other format doubles the side to 200. At the last cap
  // nothing may be reduced, since an accepted side doubled is at most twice kMaxImageFileSide.
  for (const int cap : {64, engine::kDefaultMaxImageSide, 2 * engine::kMaxImageFileSide}) {
    const engine::RasterSize r = engine::FitRaster(w, h, png ? 1.0f : 2.0f, cap);
    Require(r.width >= 1 && r.height >= 1 && r.width <= cap && r.height <= cap);
    Require(r.capped == (std::max(w, h) * (png ? 1 : 2) > cap));
  }
  return true;
}

bool ReadAnimatorController(const std::uint8_t* data, std::size_t size) {
  Quiet();
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // line tests.
  const nlohmann::json doc = nlohmann::json::parse(Text(data, size), nullptr, false);
  if (doc.is_discarded()) return false;
  std::string error;
  auto controller = engine::AnimatorController::FromJson(doc, &error);
  if (!controller) {
    Require(!error.empty());
    return false;
  }
  engine::Engine& eng = SharedEngine();
  engine::GameObject* obj = engine::GameObject::Create("Fuzz");
  auto* animator = obj->AddComponent<engine::Animator>();
  animator->SetController(controller);
  // Parameters and states of the controller, driven in turn.
  for (std::size_t i = 0; i < 6; ++i) {
    // Every parameter is set through all four setters whatever its declared kind, so calls that do
    // not match the kind are exercised too. Over the six rounds the float runs from -2.5 to 2.5.
    for (const auto& p : controller->parameters) {
      animator->SetTrigger(p.name);
      animator->SetBool(p.name, i % 2 == 0);
      animator->SetFloat(p.name, static_cast<float>(i) - 2.5f);
      animator->SetInteger(p.name, static_cast<int>(i));
    }
    // The index wraps, so a controller with four states plays 0, 1, 2, 3, 0, 1. The check for an
    // empty list also prevents a modulo by zero.
    if (!controller->states.empty()) animator->Play(controller->states[i % controller->states.size()].name);
    eng.StepFrames(1);
  }
  // The engine is shared, so an object left behind would be stepped again with every later input.
  engine::GameObject::DestroyImmediate(obj);
  return true;
}

bool ReadAssetManifest(const std::uint8_t* data, std::size_t size) {
  Quiet();
  const fs::path dir = Scratch() / "manifest";
  Empty(dir);
  const fs::path file = dir / "content_manifest.json";
  WriteFile(file, Text(data, size));
  const auto catalog = engine::AssetCatalog::LoadManifest(file);
  if (!catalog) return false;
  for (const engine::AssetEntry& e : catalog->entries()) {
    // Every key stays inside the content root: relative, and no segment that is empty, "." or "..".
    Require(!e.key.empty() && e.key.front() != '/');
    // The bound includes the key's size so that a trailing slash is caught: for "a/" the second
    // pass starts at 2, the size, and finds an empty segment. For "a" the next start is 2, past
    // the size of 1, and the loop ends.
    for (std::size_t at = 0; at <= e.key.size();) {
      const std::size_t end = std::min(e.key.find('/', at), e.key.size());
      const std::string_view segment = std::string_view(e.key).substr(at, end - at);
      Require(!segment.empty() && segment != "." && segment != "..");
      at = end + 1;
    }
    Require(catalog->Find(e.key) != nullptr);
  }
  return true;
}

bool ReadServiceReply(const std::uint8_t* data, std::size_t size) {
  Quiet();
  if (size == 0) return false;
  const std::string_view body = Text(data + 1, size - 1);
  std::string error;
  // The first byte modulo 5 picks the reply type, so 7 selects the authentication reply, and 4
  // reaches the default case. The parser sees only the bytes after it.
  switch (data[0] % 5) {
    case 0:
      if (auto r = ServiceReplies::ParseLogin(body, &error)) {
        Require(r->userAge >= 0 && r->userAge <= ServiceReplies::kMaxAge);
        Require(r->loginTime.size() <= ServiceReplies::kMaxTextBytes);
        return true;
      }
      return false;
    case 1: return ServiceReplies::ParseSmsCode(body, &error).has_value();
    case 2:
      if (auto r = ServiceReplies::ParseAuthentication(body, &error)) {
        Require(r->userAge >= 0 && r->userAge <= ServiceReplies::kMaxAge);
        return true;
      }
      return false;
    case 3: return ServiceReplies::ParseRank(body, &error).has_value();
    default:
      if (auto r = ServiceReplies::ParseRankDatas(body, &error)) {
        Require(r->datas.size() <= ServiceReplies::kMaxRankRows);
        for (const RankData& row : r->datas) Require(row.gameName.size() <= ServiceReplies::kMaxNameBytes);
        return true;
      }
      return false;
  }
}

bool ReadUserNames(const std::uint8_t* data, std::size_t size) {
  Quiet();
  std::string error;
  return UserNamesConfig::Parse(Text(data, size), &error).has_value();
}

bool ReadPlayerRecord(const std::uint8_t* data, std::size_t size) {
  Quiet();
  const SaveStore store("");
  auto stream = store.Decode(std::span<const std::uint8_t>(data, size), "fuzz record");
  if (!stream) return false;
  PlayerData record;
  if (!engine::nrbf::DeserializeInto(stream->bytes, record)) return false;
  // The upgrade of the file's sub version, without index records (the start-up may not have
  // them yet).
  PlayerDataHelper helper;
  // The source has to be set before the upgrade below, and it supplies empty index records.
  helper.SetIndexSource([] { return PlayerDataIndexes{}; });
  helper.UpdateSaveData(record, stream->header.subVersion);
  // An accepted record is written and read back as it stands.
  std::vector<std::uint8_t> written;
  try {
    written = engine::nrbf::Serialize(record);
  } catch (const std::exception&) {
    return true;  // a value the format cannot hold is refused by the save, not written
  }
  PlayerData again;
  Require(engine::nrbf::DeserializeInto(written, again));
  // Comparing the written bytes needs no equality operator on PlayerData, and it also works for a
  // NaN, which would never equal itself as a float.
  Require(engine::nrbf::Serialize(again) == written);
  return true;
}

}  // namespace fuzz
