// MD5 digests (RFC 1321) as lowercase hexadecimal.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::md5 {

// 32 lowercase hex digits of the MD5 digest of `data`.
std::string HexDigest(std::span<const std::uint8_t> data);
// The same over the bytes of `text` (UTF-8 as stored).
std::string HexDigest(std::string_view text);

}  // namespace engine::md5
