#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "automation/failure.h"
#include "fakes/journal.h"
#include "platform/file_system.h"

namespace rss::fakes {

// Files in memory, by exact path. Reads and writes of the files are journaled; so is every
// existence test.
class FakeFileSystem : public FileSystem {
public:
    static constexpr std::uint32_t kFileNotFound = 0x80070002;
    static constexpr std::uint32_t kAccessDenied = 0x80070005;

    explicit FakeFileSystem(std::shared_ptr<Journal> journal);

    void AddFile(const Text& path, std::string bytes);
    void AddHiddenFile(const Text& path, std::string bytes);
    void AddFolder(const Text& path);
    // Reading the path raises this failure; a path not added yet becomes an empty normal file.
    void FailReads(const Text& path, std::uint32_t number, Text description);
    void FailWrites(const Text& path, std::uint32_t number, Text description);
    // Windows-1252 unless replaced.
    void SetAnsiDecoder(std::function<Text(std::string_view)> decoder) { decoder_ = std::move(decoder); }

    bool Exists(const Text& path) const { return entries_.contains(path); }
    // The content of a file, nothing for a folder or a missing path.
    std::optional<std::string> Content(const Text& path) const;

    bool IsNormalFile(const Text& path) override;
    std::string ReadAll(const Text& path) override;
    void WriteAll(const Text& path, std::string_view bytes) override;
    Text DecodeAnsi(std::string_view bytes) override;

private:
    enum class Kind { kNormal, kHidden, kFolder };
    struct Entry {
        Kind kind = Kind::kNormal;
        std::string bytes;
        std::optional<Failure> read_failure;
    };

    std::shared_ptr<Journal> journal_;
    std::map<Text, Entry> entries_;
    std::map<Text, Failure> write_failures_;
    std::function<Text(std::string_view)> decoder_;
};

}  // namespace rss::fakes
