#include "windows/command_line.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "windows/wide_text.h"

namespace rss::win {

namespace {

std::wstring_view Trimmed(std::wstring_view text) {
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The command line past the program's name, which is quoted or ends at the first blank.
std::wstring_view Arguments(std::wstring_view line) {
    line = Trimmed(line);
    if (!line.empty() && line.front() == L'"') {
        const std::size_t close = line.find(L'"', 1);
        return close == std::wstring_view::npos ? std::wstring_view() : line.substr(close + 1);
    }
    const std::size_t blank = line.find_first_of(L" \t");
    return blank == std::wstring_view::npos ? std::wstring_view() : line.substr(blank);
}

}  // namespace

Text ScriptPathFromCommandLine(const wchar_t* command_line) {
    std::wstring_view path = Trimmed(Arguments(command_line == nullptr ? L"" : command_line));
    if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') {
        path = path.substr(1, path.size() - 2);
    }
    if (path.empty()) {
        return {};
    }
    const std::wstring given(path);
    const DWORD length = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        return FromWide(given);
    }
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(given.c_str(), length, full.data(), nullptr));
    return FromWide(full);
}

}  // namespace rss::win
