/*
 * Converts wide text to UTF-8 and writes it to standard output one flushed line at a time. OneLine
 * folds a multi-line text first, so that a Say of it stays a single line.
 */
#include "output.h"

#include <windows.h>

#include <cstdio>

namespace drive {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    // This takes two passes: the first, with no buffer, returns the byte count, which sizes the
    // string that the second pass fills.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

void Say(const std::wstring& line) {
    const std::string bytes = Utf8(line) + '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

std::wstring OneLine(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'\r') {
            continue;
        }
        out += c == L'\n' ? std::wstring(L"\\n") : std::wstring(1, c);
    }
    return out;
}

}  // namespace drive
