#include "windows/long_path.h"

#include <windows.h>

#include "windows/wide_text.h"

namespace rss::win {

namespace {
constexpr std::wstring_view kExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
constexpr std::wstring_view kUncPrefix = L"\\\\";
}  // namespace

std::wstring FilePathForApi(TextView path) {
    std::wstring wide = ToWide(path);
    if (wide.size() < MAX_PATH || wide.starts_with(kExtendedPrefix) || wide.starts_with(kDevicePrefix)) {
        return wide;
    }
    // The extended form is taken literally, so "." and ".." must be resolved first.
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return wide;
    }
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) {
        return wide;
    }
    full.resize(length);
    if (full.starts_with(kUncPrefix)) {
        return std::wstring(kExtendedPrefix) + L"UNC\\" + full.substr(kUncPrefix.size());
    }
    return std::wstring(kExtendedPrefix) + full;
}

}  // namespace rss::win
