/*
 * Keeps a small map of strings in one encrypted file, with the key in a second file of the same
 * folder. Get, Set and Erase load the map on first use; a change rewrites the whole file as JSON
 * under AES-256-GCM. haveKey_ spares reading the key again, and written_ tells whether the last
 * write reached the disk. Data that cannot be read or authenticated is moved aside and the store
 * starts empty, while a failed write is reported by a false result and leaves the map in memory.
 */
#include "framework/account/protected_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/files.h"

namespace {

// The data file is magic, version, nonce, ciphertext and tag, in that order. Decrypt refuses any
// other version, so a change of this layout needs a new number.
constexpr char kMagic[4] = {'Q', 'O', 'P', 'S'};
constexpr unsigned char kVersion = 1;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
// AES-256 takes a key of exactly 32 bytes; ReadKey accepts no other file size.
constexpr size_t kKeyBytes = 32;
constexpr size_t kHeaderBytes = sizeof(kMagic) + 1;

// Missing means a key can be created right away; Damaged means that something unusable is in its
// place and has to be moved aside first.
enum class KeyState { Ok, Missing, Damaged };

// Frees the context on every early return. OpenSSL accepts null there, so a failed allocation
// needs no special case.
struct CipherCtx {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

// Sets out only once everything has succeeded. GCM adds no padding, so 10 bytes of text become 5 +
// 12 + 10 + 16 = 43 bytes.
bool Encrypt(const unsigned char* key, std::string_view plain, std::string& out) {
  unsigned char nonce[kNonceBytes];
  // Each write needs a fresh nonce: GCM loses its protection when one repeats under the same key.
  if (RAND_bytes(nonce, sizeof nonce) != 1) return false;
  CipherCtx c;
  if (!c.ctx) return false;
  if (EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1) return false;
  // The nonce length has to be set before the second init call, which hands over the key and the
  // nonce.
  if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) != 1) return false;
  if (EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key, nonce) != 1) return false;
  unsigned char header[kHeaderBytes];
  std::memcpy(header, kMagic, sizeof kMagic);
  header[sizeof kMagic] = kVersion;
  int len = 0;
  // With a null output the header is authenticated but not encrypted: it stays readable in the
  // file, yet a change to it makes the tag fail.
  if (EVP_EncryptUpdate(c.ctx, nullptr, &len, header, static_cast<int>(sizeof header)) != 1) return false;
  std::vector<unsigned char> cipher(plain.size() + 16);
  int total = 0;
  if (EVP_EncryptUpdate(c.ctx, cipher.data(), &len, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1)
    return false;
  total = len;
  if (EVP_EncryptFinal_ex(c.ctx, cipher.data() + total, &len) != 1) return false;
  total += len;
  unsigned char tag[kTagBytes];
  // The tag can be fetched only after the final call has completed it.
  if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), tag) != 1) return false;
  out.assign(reinterpret_cast<const char*>(header), sizeof header);
  out.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
  out.append(reinterpret_cast<const char*>(cipher.data()), static_cast<size_t>(total));
  out.append(reinterpret_cast<const char*>(tag), sizeof tag);
  OPENSSL_cleanse(cipher.data(), cipher.size());
  return true;
}

// Checks length, magic and version before any decryption, and sets plain only after the tag has
// been verified.
bool Decrypt(const unsigned char* key, std::string_view file, std::string& plain) {
  if (file.size() < kHeaderBytes + kNonceBytes + kTagBytes) return false;
  if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return false;
  if (static_cast<unsigned char>(file[sizeof kMagic]) != kVersion) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  const unsigned char* nonce = bytes + kHeaderBytes;
  const unsigned char* cipher = nonce + kNonceBytes;
  // Cannot wrap below zero, because the length test above guarantees at least 33 bytes; exactly 33
  // means an empty text.
  const size_t cipherLen = file.size() - kHeaderBytes - kNonceBytes - kTagBytes;
  std::vector<unsigned char> tag(bytes + file.size() - kTagBytes, bytes + file.size());
  CipherCtx c;
  if (!c.ctx) return false;
  if (EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1) return false;
  if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) != 1) return false;
  if (EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key, nonce) != 1) return false;
  int len = 0;
  // The same header bytes as in Encrypt must go in first, or the tag will not match.
  if (EVP_DecryptUpdate(c.ctx, nullptr, &len, bytes, static_cast<int>(kHeaderBytes)) != 1) return false;
  std::vector<unsigned char> out(cipherLen + 16);
  if (EVP_DecryptUpdate(c.ctx, out.data(), &len, cipher, static_cast<int>(cipherLen)) != 1) return false;
  int total = len;
  if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) != 1) return false;
  // This call compares the tag. Until it succeeds the decrypted bytes are unverified, so on
  // failure they are wiped and not handed out.
  if (EVP_DecryptFinal_ex(c.ctx, out.data() + total, &len) != 1) {
    OPENSSL_cleanse(out.data(), out.size());
    return false;
  }
  total += len;
  plain.assign(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(total));
  OPENSSL_cleanse(out.data(), out.size());
  return true;
}

// Reads the key file: a regular file of the current user holding exactly the key.
KeyState ReadKey(const std::filesystem::path& file, unsigned char* key) {
  // O_NOFOLLOW makes the open fail on a symbolic link, which then counts as Damaged. The checks
  // below use the descriptor, so they apply to the very file that is read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? KeyState::Missing : KeyState::Damaged;
  struct stat st {};
  KeyState state = KeyState::Ok;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      st.st_size != static_cast<off_t>(kKeyBytes)) {
    state = KeyState::Damaged;
  } else {
    // The mask covers all group and other bits: mode 0644 leaves 044 and is narrowed to 0600.
    if ((st.st_mode & 077) != 0) {
      engine::LogWarning("protected store: the key file was readable by others; its mode is set to 0600");
      if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) state = KeyState::Damaged;
    }
    size_t got = 0;
    while (state == KeyState::Ok && got < kKeyBytes) {
      // A read may return fewer bytes than asked for, hence the loop. An interrupted call is
      // repeated; an early end of file counts as Damaged.
      const ssize_t n = ::read(fd, key + got, kKeyBytes - got);
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        state = KeyState::Damaged;
        break;
      }
      got += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  return state;
}

// Creates the key file with a new random key, readable and writable by the user only.
bool CreateKey(const std::filesystem::path& file, unsigned char* key) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (RAND_bytes(key, static_cast<int>(kKeyBytes)) != 1) return false;
  // O_EXCL refuses to replace an existing key, without which the data file could no longer be
  // decrypted. The mode is given at creation, so the file never exists with wider access.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  size_t put = 0;
  bool ok = true;
  while (put < kKeyBytes) {
    const ssize_t n = ::write(fd, key + put, kKeyBytes - put);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      ok = false;
      break;
    }
    put += static_cast<size_t>(n);
  }
  // The key must be on disk before data is encrypted with it; if a crash lost the key, that data
  // would be unreadable.
  if (ok && ::fsync(fd) != 0) ok = false;
  ::close(fd);
  if (!ok) {
    // A partial file would read as Damaged next time and would block O_EXCL, so it is removed.
    std::filesystem::remove(file, ec);
    return false;
  }
  return true;
}

// Frees the path by renaming or, failing that, by removal, so that a new file can take its place.
void MoveAsideLogged(const std::filesystem::path& file) {
  std::error_code ec;
  if (!engine::IsPresent(file)) return;
  if (!engine::MoveAside(file)) {
    engine::LogError("protected store: ", file.filename().string(), " cannot be moved aside; it is removed");
    std::filesystem::remove(file, ec);
  }
}

}  // namespace

ProtectedStore::ProtectedStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Replaces the store when the engine scope or the folder changes, which ends the life of the
// former one. Callers should fetch the reference anew rather than keep it.
ProtectedStore& ProtectedStore::Current() {
  static std::unique_ptr<ProtectedStore> store;
  static EngineScope scope;
  const std::filesystem::path folder = std::filesystem::path(engine::Application::persistentDataPath()) / "Save";
  // Renew stands first so that short-circuiting cannot skip it and it runs on each call.
  if (scope.Renew() || !store || store->folder() != folder) store = std::make_unique<ProtectedStore>(folder);
  return *store;
}

void ProtectedStore::EnsureLoaded() {
  if (!loaded_) {
    // Set before loading, so a load that fails is not repeated at each access.
    loaded_ = true;
    Load();
  }
}

void ProtectedStore::Load() {
  values_.clear();
  written_ = true;  // what is on disk (nothing, or what is read) is what the store holds
  const auto dataPath = folder_ / kDataFile;
  // Without a data file there is nothing to decrypt; the key is left alone until the first write.
  if (!engine::IsPresent(dataPath)) return;
  const KeyState keyState = ReadKey(folder_ / kKeyFile, key_);
  if (keyState != KeyState::Ok) {
    engine::LogError("protected store: the key file is ", keyState == KeyState::Missing ? "missing" : "damaged",
                     "; the stored credentials cannot be read and are moved aside");
    // Clears the path for the new key that the next write creates.
    if (keyState == KeyState::Damaged) MoveAsideLogged(folder_ / kKeyFile);
    MoveAsideLogged(dataPath);
    return;
  }
  haveKey_ = true;
  engine::FileRead read = engine::ReadRegularFile(dataPath);
  if (read.status == engine::ReadStatus::Unreadable)
    engine::LogError("protected store: ", kDataFile, " cannot be read: ", read.error);
  std::string plain;
  bool ok = read.ok() && Decrypt(key_, read.bytes, plain);
  OPENSSL_cleanse(read.bytes.data(), read.bytes.size());
  if (ok) {
    // With exceptions switched off, bad JSON gives a discarded value, which fails the object test
    // below.
    nlohmann::json doc = nlohmann::json::parse(plain, nullptr, false);
    OPENSSL_cleanse(plain.data(), plain.size());
    ok = doc.is_object();
    if (ok) {
      for (auto it = doc.begin(); it != doc.end(); ++it) {
        // One value that is not a string rejects the whole file; entries already copied are
        // dropped below.
        if (!it.value().is_string()) {
          ok = false;
          break;
        }
        values_[it.key()] = it.value().get<std::string>();
      }
    }
  }
  if (!ok) {
    values_.clear();
    engine::LogError("protected store: ", kDataFile, " is damaged or was not written with this install's key; ",
                     "it is moved aside and the store starts empty");
    // Only the data file is moved: the key was readable, so the next write uses it again.
    MoveAsideLogged(dataPath);
  }
}

// With create false, a missing or damaged key just gives false and no new one is made.
bool ProtectedStore::LoadOrCreateKey(bool create) {
  if (haveKey_) return true;
  const auto keyPath = folder_ / kKeyFile;
  KeyState state = ReadKey(keyPath, key_);
  if (state == KeyState::Damaged && create) {
    engine::LogError("protected store: the key file is damaged; a new key is made");
    MoveAsideLogged(keyPath);
    state = KeyState::Missing;
  }
  if (state == KeyState::Missing && create) {
    // On failure key_ may hold random bytes that were never stored; the read below replaces them
    // with the key on disk.
    if (!CreateKey(keyPath, key_)) {
      // Another writer may have made it meanwhile.
      if (ReadKey(keyPath, key_) != KeyState::Ok) {
        engine::LogError("protected store: the key file cannot be created");
        return false;
      }
    }
    state = KeyState::Ok;
  }
  haveKey_ = state == KeyState::Ok;
  return haveKey_;
}

bool ProtectedStore::Write() {
  // Cleared first and set again only at the end, so any early return makes the next Set or Erase
  // write again, even when nothing else changed.
  written_ = false;
  if (!LoadOrCreateKey(true)) return false;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : values_) doc[k] = v;
  std::string plain;
  try {
    plain = doc.dump();
  } catch (const nlohmann::json::exception&) {
    // JSON holds only UTF-8 text; the value is not logged.
    engine::LogError("protected store: a value is not UTF-8 text; nothing is written");
    return false;
  }
  std::string bytes;
  const bool encrypted = Encrypt(key_, plain, bytes);
  // Wiped before the result is tested, so the clear text does not linger after a failed encryption
  // either.
  OPENSSL_cleanse(plain.data(), plain.size());
  if (!encrypted) {
    engine::LogError("protected store: encryption failed; nothing is written");
    return false;
  }
  const auto dataPath = folder_ / kDataFile;
  std::string why;
  if (!engine::WriteFileAtomically(dataPath, bytes, &why)) {
    engine::LogError("protected store: ", kDataFile, " cannot be written: ", why);
    return false;
  }
  std::error_code ec;
  // Limits the data file to its owner, like the key file; this is repeated after each write.
  std::filesystem::permissions(dataPath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  written_ = true;
  return true;
}

// An entry holding an empty string is returned as such; nullopt means that there is no entry.
std::optional<std::string> ProtectedStore::Get(std::string_view key) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool ProtectedStore::Set(std::string_view key, std::string_view value) {
  EnsureLoaded();
  auto it = values_.find(key);
  // An unchanged value is answered from the last write: true only when that reached the disk.
  if (it != values_.end() && it->second == value && written_) return true;
  // The map keeps the new value even if the write fails: Get returns it for now, and the false
  // result says that it is not on disk.
  values_[std::string(key)] = std::string(value);
  return Write();
}

bool ProtectedStore::Erase(std::string_view key) {
  EnsureLoaded();
  auto it = values_.find(key);
  // An absent key still leads to a write when the last one failed, because the file may hold the
  // entry that an earlier Erase took out of the map.
  if (it == values_.end() && written_) return true;
  if (it != values_.end()) values_.erase(it);
  return Write();
}
