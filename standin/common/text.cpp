/*
 * Converts between UTF-16 and UTF-8 with the Windows code-page calls, trims blanks, and writes and
 * reads 32-bit numbers as hex text. Each converter measures the result with one call and fills it
 * with a second.
 */
#include "common/text.h"

#include <windows.h>

#include <cwchar>

namespace standin {

std::string ToUtf8(std::wstring_view text) {
    // A zero-length input makes the conversion call return 0, which would look like failure, so
    // empty input is handled first.
    if (text.empty()) {
        return {};
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                          nullptr, nullptr);
    return result;
}

std::optional<std::wstring> FromUtf8(std::string_view bytes) {
    if (bytes.empty()) {
        return std::wstring();
    }
    // MB_ERR_INVALID_CHARS makes invalid bytes fail the sizing call with 0; after the empty check,
    // 0 can only mean failure.
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                           static_cast<int>(bytes.size()), nullptr, 0);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring result(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                          result.data(), size);
    return result;
}

std::wstring_view Trim(std::wstring_view text) {
    constexpr std::wstring_view kBlanks = L" \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::wstring_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kBlanks);
    // The view points into the caller's text, which must outlive it; only space, tab, CR and LF
    // are trimmed.
    return text.substr(first, last - first + 1);
}

std::wstring HexNumber(std::uint32_t number) {
    wchar_t buffer[16];
    // %08X pads to eight digits, so 61 gives "0x0000003D"; those ten characters and the null fit
    // the buffer.
    std::swprintf(buffer, std::size(buffer), L"0x%08X", static_cast<unsigned>(number));
    return buffer;
}

std::optional<std::uint32_t> ParseHexNumber(std::wstring_view text) {
    // The prefix is dropped only when something follows it, so "0x" alone fails at the 'x';
    // allowing at most eight digits keeps the value within 32 bits.
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        text.remove_prefix(2);
    }
    if (text.empty() || text.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    for (const wchar_t c : text) {
        std::uint32_t digit = 0;
        if (c >= L'0' && c <= L'9') {
            digit = static_cast<std::uint32_t>(c - L'0');
        } else if (c >= L'a' && c <= L'f') {
            digit = static_cast<std::uint32_t>(c - L'a' + 10);
        } else if (c >= L'A' && c <= L'F') {
            digit = static_cast<std::uint32_t>(c - L'A' + 10);
        } else {
            return std::nullopt;
        }
        number = number * 16 + digit;
    }
    return number;
}

}  // namespace standin
