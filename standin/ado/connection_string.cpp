#include "ado/connection_string.h"

#include "common/text.h"
#include "windows/equals_ignoring_case.h"

namespace standin {
namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

}  // namespace

std::optional<ConnectionSettings> ParseConnectionString(std::wstring_view text) {
    ConnectionSettings settings;
    size_t at = 0;
    const auto skip_blanks = [&] {
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
    };
    while (true) {
        while (at < text.size() && (IsBlank(text[at]) || text[at] == L';')) {
            ++at;
        }
        if (at == text.size()) {
            return settings;
        }
        std::wstring keyword;
        while (true) {
            if (at == text.size() || text[at] == L';') {
                return std::nullopt;
            }
            if (text[at] == L'=') {
                if (at + 1 < text.size() && text[at + 1] == L'=') {
                    keyword.push_back(L'=');
                    at += 2;
                    continue;
                }
                ++at;
                break;
            }
            keyword.push_back(text[at++]);
        }
        keyword = std::wstring(Trim(keyword));
        if (keyword.empty()) {
            return std::nullopt;
        }
        skip_blanks();
        std::wstring value;
        if (at < text.size() && (text[at] == L'"' || text[at] == L'\'')) {
            const wchar_t quote = text[at++];
            while (true) {
                if (at == text.size()) {
                    return std::nullopt;
                }
                if (text[at] == quote) {
                    if (at + 1 < text.size() && text[at + 1] == quote) {
                        value.push_back(quote);
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                value.push_back(text[at++]);
            }
            skip_blanks();
            if (at < text.size() && text[at] != L';') {
                return std::nullopt;
            }
        } else {
            const size_t end = text.find(L';', at);
            value = std::wstring(Trim(text.substr(at, end == std::wstring_view::npos ? end : end - at)));
            at = end == std::wstring_view::npos ? text.size() : end;
        }
        settings.emplace_back(std::move(keyword), std::move(value));
    }
}

std::optional<std::wstring> FindSetting(const ConnectionSettings& settings, std::wstring_view keyword) {
    std::optional<std::wstring> found;
    for (const auto& [name, value] : settings) {
        if (rss::win::EqualsIgnoringCase(name, keyword)) {
            found = value;
        }
    }
    return found;
}

}  // namespace standin
