// SHA-256 (FIPS 180-4) of a string of bytes, for telling files apart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

std::array<std::uint8_t, 32> Sha256(std::string_view bytes);

// The digest in lower-case hex, 64 digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace orv
