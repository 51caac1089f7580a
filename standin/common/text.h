#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

std::string ToUtf8(std::wstring_view text);
// Empty when `bytes` is not valid UTF-8.
std::optional<std::wstring> FromUtf8(std::string_view bytes);

std::wstring_view Trim(std::wstring_view text);

// "0x8004023D": eight upper-case hex digits.
std::wstring HexNumber(std::uint32_t number);
// Reads "0x..." (or plain hex digits) as a 32-bit number.
std::optional<std::uint32_t> ParseHexNumber(std::wstring_view text);

}  // namespace standin
