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

// Whether two texts are equal when the ASCII letters A-Z and a-z are taken for the same; every other
// character, beyond ASCII too, must match exactly. For words that are ASCII by definition (SQL
// keywords, a file extension, a fake's member names), so that no character beyond ASCII can stand in
// for one of theirs; names that Windows compares take the system's rule instead
// (rss::win::EqualsIgnoringCase), which the portable core cannot reach. Inline: the cutter asks it
// for every word that may be a keyword and at every line start.
inline bool EqualsIgnoringAsciiCase(TextView a, TextView b) {
    if (a.size() != b.size()) {
        return false;
    }
    const auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c | 0x20) : c;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace rss
