/*
 * Hashes bytes through OpenSSL's EVP interface and spells the digest in hex, with the text
 * overload handing its bytes to the span one.
 */
#include "engine/core/md5.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace engine::md5 {

std::string HexDigest(std::span<const std::uint8_t> data) {
  // Frees the context on every way out, the throw below included.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // EVP calls return 1 on success; the chain stops at the first failure.
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
    throw std::runtime_error("md5: digest failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High four bits first: 0xA3 becomes "a3".
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0x0F]);
  }
  return out;
}

std::string HexDigest(std::string_view text) {
  return HexDigest(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                 text.size()));
}

}  // namespace engine::md5
