/*
 * Parses a connection string into keyword and value pairs with a single cursor that each pair
 * advances. It returns nothing at the first malformed pair. For example, `Data Source = "a;b" ;
 * x==y=1` gives ("Data Source", "a;b") and ("x=y", "1").
 */
#include "app/connection_string.h"

#include <utility>

namespace rss {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

TextView Trim(TextView text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

// An empty or all-blank string gives an empty list, not nothing.
std::optional<ConnectionSettings> ParseConnectionString(TextView text) {
    ConnectionSettings settings;
    std::size_t at = 0;
    const auto skip_blanks = [&] {
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
    };
    while (true) {
        // Runs of ";" and blanks between pairs are skipped, so ";;a=1;" reads as one pair.
        while (at < text.size() && (IsBlank(text[at]) || text[at] == u';')) {
            ++at;
        }
        if (at == text.size()) {
            return settings;
        }
        Text keyword;
        while (true) {
            // Reaching the end or a ";" before any "=" means the pair has no "=".
            if (at == text.size() || text[at] == u';') {
                return std::nullopt;
            }
            if (text[at] == u'=') {
                if (at + 1 < text.size() && text[at + 1] == u'=') {
                    keyword += u'=';
                    at += 2;
                    continue;
                }
                ++at;
                break;
            }
            keyword += text[at++];
        }
        // Trimming happens after "==" is decoded, so the keyword's blanks are judged on the
        // decoded text.
        keyword = Text(Trim(keyword));
        if (keyword.empty()) {
            return std::nullopt;
        }
        skip_blanks();
        Text value;
        if (at < text.size() && (text[at] == u'"' || text[at] == u'\'')) {
            const char16_t quote = text[at++];
            while (true) {
                if (at == text.size()) {
                    return std::nullopt;
                }
                // Inside quotes a doubled quote is one quote: 'it''s' reads as it's.
                if (text[at] == quote) {
                    if (at + 1 < text.size() && text[at + 1] == quote) {
                        value += quote;
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                value += text[at++];
            }
            skip_blanks();
            // Only blanks may sit between a closing quote and the next ";", so "a"b fails.
            if (at < text.size() && text[at] != u';') {
                return std::nullopt;
            }
        } else {
            const std::size_t end = text.find(u';', at);
            // The find gives npos when no ";" follows, and npos as a count takes the rest of the
            // text; "a=" gives an empty value.
            value = Text(Trim(text.substr(at, end == TextView::npos ? end : end - at)));
            at = end == TextView::npos ? text.size() : end;
        }
        settings.emplace_back(std::move(keyword), std::move(value));
    }
}

}  // namespace rss
