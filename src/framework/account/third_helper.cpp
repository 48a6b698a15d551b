/*
 * Supplies the two halves of a guest login: a random id, drawn once and kept in the protected
 * store, serves as password, and account names are hashed from a password and the clock.
 */
#include "framework/account/third_helper.h"

#include <chrono>

#include <openssl/rand.h>

#include "engine/core/log.h"
#include "framework/account/protected_store.h"
#include "framework/core/runtime_utilities.h"

std::string ThirdHelper::GetPassword() {
  ProtectedStore& store = ProtectedStore::Current();
  if (auto id = store.Get(kDeviceIdKey); id && !id->empty()) return *id;
  unsigned char bytes[8];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    engine::LogError("ThirdHelper: no random bytes for the device id");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Each byte gives two digits, high half first: 0x3A becomes "3a", so 8 bytes make 16 digits.
  for (unsigned char b : bytes) {
    id.push_back(kHex[b >> 4]);
    id.push_back(kHex[b & 0x0F]);
  }
  // The id is returned only once it is stored; otherwise the next call would draw a different
  // password.
  if (!store.Set(kDeviceIdKey, id)) {
    engine::LogError("ThirdHelper: the device id cannot be kept");
    return {};
  }
  return id;
}

std::int64_t ThirdHelper::FileTimeUtcNow() {
  // 1601-01-01 to 1970-01-01 in 100-nanosecond intervals.
  constexpr std::int64_t kEpochOffset = 116'444'736'000'000'000LL;
  const auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  return kEpochOffset + since1970.count() / 100;
}

std::string ThirdHelper::GetAccount(std::string_view password) {
  return RuntimeUtilities::MD5::Encrypt32(std::string(password) + std::to_string(FileTimeUtcNow()));
}
