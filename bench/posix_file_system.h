#pragma once

#include "platform/file_system.h"

namespace rss::bench {

// Files through POSIX calls, paths taken as UTF-8. Failures carry errno and its text. Text that is
// not UTF-8 is read as Windows-1252.
class PosixFileSystem final : public FileSystem {
public:
    bool IsNormalFile(const Text& path) override;
    std::unique_ptr<FileReader> OpenForReading(const Text& path) override;
    void WriteAll(const Text& path, std::string_view bytes) override;
    std::unique_ptr<FileWriter> OpenForWriting(const Text& path) override;
    Text DecodeAnsi(std::string_view bytes) override;
};

}  // namespace rss::bench
