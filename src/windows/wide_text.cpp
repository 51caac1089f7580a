/*
 * Copies UTF-16 units one by one between Text and wchar_t strings, with no conversion.
 */
#include "windows/wide_text.h"

namespace rss::win {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows strings are UTF-16");

std::wstring ToWide(TextView text) {
    return std::wstring(text.begin(), text.end());
}

Text FromWide(std::wstring_view wide) {
    return Text(wide.begin(), wide.end());
}

}  // namespace rss::win
