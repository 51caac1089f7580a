/*
 * Reads the command line and makes its two paths full against the current folder.
 */
#include "windows/command_line.h"

#include <windows.h>

#include <string>

#include "windows/wide_text.h"

namespace rss::win {

namespace {

// The path made full; as given when the system cannot make it so.
Text FullPath(const Text& path) {
    if (path.empty()) {
        return path;
    }
    const std::wstring given = ToWide(path);
    // Asked with no buffer, the system gives the length needed with the terminating null; zero
    // means it cannot make the path full.
    const DWORD length = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        return path;
    }
    std::wstring full(length, L'\0');
    // The second call gives the length without the null, so the resize drops the terminator.
    full.resize(GetFullPathNameW(given.c_str(), length, full.data(), nullptr));
    return FromWide(full);
}

}  // namespace

CommandLine ReadCommandLine(const wchar_t* command_line) {
    CommandLine read = ParseCommandLine(FromWide(command_line == nullptr ? L"" : command_line));
    read.script_path = FullPath(read.script_path);
    read.company_file_path = FullPath(read.company_file_path);
    return read;
}

}  // namespace rss::win
