/*
 * Thin wrappers over the Win32 file calls: a check for an existing file that rejects folders, a
 * whole-file read that succeeds or fails as a whole, and an append done in one write so that
 * processes sharing a file do not mix their lines.
 */
#include "common/files.h"

#include <windows.h>

#include "windows/unique_handle.h"

namespace standin {

bool IsNormalFile(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
    const rss::win::UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return std::nullopt;
    }
    std::string content;
    char buffer[4096];
    // Reads 4096-byte chunks until ReadFile reports zero bytes, which is the end of the file. A
    // failure partway through discards what was read, so callers never get part of a file.
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr)) {
            return std::nullopt;
        }
        if (read == 0) {
            return content;
        }
        content.append(buffer, read);
    }
}

bool AppendToFile(const std::wstring& path, std::string_view bytes) {
    // FILE_APPEND_DATA without FILE_WRITE_DATA makes every write land at the current end of the file.
    const rss::win::UniqueFileHandle file(
        ::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return false;
    }
    // OPEN_ALWAYS creates a missing file. A short write counts as a failure, so the caller learns
    // when only part of the bytes reached the file.
    DWORD written = 0;
    return ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

}  // namespace standin
