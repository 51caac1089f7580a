#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace standin {

// SHA-256 (FIPS 180-4) of `bytes`, as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace standin
