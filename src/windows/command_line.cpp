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

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// Where " -v " stands in the arguments outside quotes; their size when it does not.
std::size_t VariablesSwitch(std::wstring_view arguments) {
    bool quoted = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == L'"') {
            quoted = !quoted;
        } else if (!quoted && IsBlank(arguments[i]) && arguments.substr(i + 1, 2) == L"-v" &&
                   (i + 3 == arguments.size() || IsBlank(arguments[i + 3]))) {
            return i;
        }
    }
    return arguments.size();
}

void SkipBlanks(std::wstring_view& text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
}

// A name, or a value in quotes or without blanks, at the front of `text`, which moves past it.
std::wstring_view TakeWord(std::wstring_view& text, bool up_to_equals) {
    std::size_t end = 0;
    if (!up_to_equals && !text.empty() && text.front() == L'"') {
        end = text.find(L'"', 1);
        const std::wstring_view quoted = text.substr(1, end == std::wstring_view::npos ? end : end - 1);
        text.remove_prefix(end == std::wstring_view::npos ? text.size() : end + 1);
        return quoted;
    }
    while (end < text.size() && !IsBlank(text[end]) && !(up_to_equals && text[end] == L'=')) {
        ++end;
    }
    const std::wstring_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

}  // namespace

ScriptVariables ScriptVariablesFromCommandLine(const wchar_t* command_line) {
    std::wstring_view arguments = Arguments(command_line == nullptr ? L"" : command_line);
    arguments.remove_prefix(VariablesSwitch(arguments));
    ScriptVariables variables;
    for (SkipBlanks(arguments); !arguments.empty(); SkipBlanks(arguments)) {
        const std::wstring_view name = TakeWord(arguments, true);
        if (name == L"-v") {
            continue;
        }
        SkipBlanks(arguments);
        if (arguments.empty() || arguments.front() != L'=') {
            continue;
        }
        arguments.remove_prefix(1);
        SkipBlanks(arguments);
        const std::wstring_view value = TakeWord(arguments, false);
        if (!name.empty()) {
            variables.push_back({FromWide(name), FromWide(value)});
        }
    }
    return variables;
}

Text ScriptPathFromCommandLine(const wchar_t* command_line) {
    std::wstring_view arguments = Arguments(command_line == nullptr ? L"" : command_line);
    std::wstring_view path = Trimmed(arguments.substr(0, VariablesSwitch(arguments)));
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
