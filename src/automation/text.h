#pragma once

#include <string>
#include <string_view>

namespace rss {

// Text is UTF-16, as on Windows, so that lengths count the same characters on every platform.
using Text = std::u16string;
using TextView = std::u16string_view;

inline constexpr TextView kLineBreak = u"\r\n";

// UTF-8 for the log file, diagnostics and test output; unpaired surrogates become U+FFFD.
std::string ToUtf8(TextView text);
Text FromUtf8(std::string_view utf8);

}  // namespace rss
