#pragma once

#include <string>

#include "platform/file_system.h"

namespace rss::win {

// Files through the Win32 API. Failures carry the Win32 error as HRESULT_FROM_WIN32 with the
// system's text. Paths of MAX_PATH characters or more are used in their extended-length form.
class FileSystem final : public rss::FileSystem {
public:
    bool IsNormalFile(const Text& path) override;
    // Others may read the file meanwhile, but not write it.
    std::unique_ptr<FileReader> OpenForReading(const Text& path) override;
    void WriteAll(const Text& path, std::string_view bytes) override;
    // Others may read the file meanwhile, but not write it.
    std::unique_ptr<FileWriter> OpenForWriting(const Text& path) override;
    Text DecodeAnsi(std::string_view bytes) override;

    // The whole file at once, for files known to be small.
    std::string ReadAll(const Text& path);
};

}  // namespace rss::win
