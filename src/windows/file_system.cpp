/*
 * Implements the platform file interface over Win32 handles. OpenFile makes every handle, passing
 * paths through FilePathForApi, and Reader and Writer own those handles and move data in chunks of
 * at most kChunk bytes. ReadAll is built on OpenForReading and reads until Read returns zero,
 * while WriteAll and Writer share WriteWhole. Every failing call throws a Failure built from the
 * Win32 error.
 */
#include "windows/file_system.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "windows/com_failure.h"
#include "windows/long_path.h"
#include "windows/unique_handle.h"
#include "windows/wide_text.h"

namespace rss::win {

namespace {

// ReadFile and WriteFile move at most a DWORD at a time.
constexpr std::size_t kChunk = 1U << 20;

UniqueFileHandle OpenFile(const Text& path, DWORD access, DWORD creation) {
    const std::wstring api_path = FilePathForApi(path);
    // FILE_SHARE_READ lets other openers read but blocks writers; CREATE_ALWAYS in the write paths
    // truncates an existing file to zero length.
    UniqueFileHandle file(CreateFileW(api_path.c_str(), access, FILE_SHARE_READ, nullptr, creation,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        throw LastWin32Failure();
    }
    return file;
}

class Reader final : public FileReader {
public:
    explicit Reader(UniqueFileHandle file) : file_(std::move(file)) {}

    std::size_t Read(std::span<char> buffer) override {
        DWORD read = 0;
        const auto size = static_cast<DWORD>(std::min(buffer.size(), kChunk));
        if (!ReadFile(file_.Get(), buffer.data(), size, &read, nullptr)) {
            throw LastWin32Failure();
        }
        // A successful read of zero bytes marks the end of the file, which ends the ReadAll loop.
        return read;
    }

    void Rewind() override {
        // Moves back to byte 0 so that the same handle can be read again from the start.
        if (!SetFilePointerEx(file_.Get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN)) {
            throw LastWin32Failure();
        }
    }

private:
    UniqueFileHandle file_;
};

void WriteWhole(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min(bytes.size(), kChunk));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
            throw LastWin32Failure();
        }
        // A write that succeeds but moves nothing would otherwise loop forever, so it is reported
        // as a write fault.
        if (written == 0) {
            throw FailureFromWin32(ERROR_WRITE_FAULT);
        }
        bytes.remove_prefix(written);
    }
}

// WriteFile hands the bytes to the system, which keeps them for the file whatever becomes of the
// program.
class Writer final : public FileWriter {
public:
    explicit Writer(UniqueFileHandle file) : file_(std::move(file)) {}

    void Write(std::string_view bytes) override { WriteWhole(file_.Get(), bytes); }

private:
    UniqueFileHandle file_;
};

}  // namespace

bool FileSystem::IsNormalFile(const Text& path) {
    if (path.empty()) {
        return false;
    }
    const std::wstring api_path = FilePathForApi(path);
    const DWORD attributes = GetFileAttributesW(api_path.c_str());
    // Directories, hidden files and system files are not normal; a missing path gives
    // INVALID_FILE_ATTRIBUTES and so also false.
    constexpr DWORD kNotNormal = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotNormal) == 0;
}

std::unique_ptr<FileReader> FileSystem::OpenForReading(const Text& path) {
    return std::make_unique<Reader>(OpenFile(path, GENERIC_READ, OPEN_EXISTING));
}

std::string FileSystem::ReadAll(const Text& path) {
    const std::unique_ptr<FileReader> file = OpenForReading(path);
    std::string bytes;
    // Read until the end rather than trust the size: the file may change meanwhile.
    std::string chunk(kChunk, '\0');
    while (const std::size_t read = file->Read(chunk)) {
        bytes.append(chunk.data(), read);
    }
    return bytes;
}

void FileSystem::WriteAll(const Text& path, std::string_view bytes) {
    const UniqueFileHandle file = OpenFile(path, GENERIC_WRITE, CREATE_ALWAYS);
    WriteWhole(file.Get(), bytes);
}

std::unique_ptr<FileWriter> FileSystem::OpenForWriting(const Text& path) {
    return std::make_unique<Writer>(OpenFile(path, GENERIC_WRITE, CREATE_ALWAYS));
}

Text FileSystem::DecodeAnsi(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    // MultiByteToWideChar takes an int length, so larger inputs are refused rather than truncated.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw FailureFromWin32(ERROR_ARITHMETIC_OVERFLOW);
    }
    const int size = static_cast<int>(bytes.size());
    // The first call only measures the UTF-16 length; CP_ACP is the system's ANSI code page, so
    // the result depends on the machine's settings.
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    if (length == 0) {
        throw LastWin32Failure();
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length) == 0) {
        throw LastWin32Failure();
    }
    return FromWide(wide);
}

}  // namespace rss::win
