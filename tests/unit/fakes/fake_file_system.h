#pragma once

#include <cstddef>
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
// existence test. Opening a file to read it is journaled as `ReadAll`: however many pieces and
// passes the reader then makes, the file is opened once.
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
    // The file opens, and a read that reaches past its first `offset` bytes raises this failure, once
    // the reader has gone back to the file's front `after_rewinds` times.
    void FailReadsPast(const Text& path,
                       std::size_t offset,
                       std::uint32_t number,
                       Text description,
                       std::size_t after_rewinds = 0);
    // Opening the path for writing, and writing all of it, raise this failure, `times` times over.
    void FailWrites(const Text& path,
                    std::uint32_t number,
                    Text description,
                    std::size_t times = static_cast<std::size_t>(-1));
    // Writes to a writer open on the path raise this failure once it holds `offset` bytes.
    void FailWritesPast(const Text& path, std::size_t offset, std::uint32_t number, Text description);
    // Windows-1252 unless replaced.
    void SetAnsiDecoder(std::function<Text(std::string_view)> decoder) { decoder_ = std::move(decoder); }
    // Every read gives at most this many bytes, as a system may; unlimited when 0.
    void LimitReadsTo(std::size_t bytes) { read_limit_ = bytes; }

    bool Exists(const Text& path) const { return entries_.contains(path); }
    // The content of a file, nothing for a folder or a missing path.
    std::optional<std::string> Content(const Text& path) const;

    bool IsNormalFile(const Text& path) override;
    std::unique_ptr<FileReader> OpenForReading(const Text& path) override;
    void WriteAll(const Text& path, std::string_view bytes) override;
    std::unique_ptr<FileWriter> OpenForWriting(const Text& path) override;
    Text DecodeAnsi(std::string_view bytes) override;

private:
    enum class Kind { kNormal, kHidden, kFolder };
    struct ReadFailure {
        std::size_t offset;
        std::size_t rewinds;
        Failure failure;
    };
    struct Entry {
        Kind kind = Kind::kNormal;
        // Shared with the readers open on it: a write gives the file new bytes.
        std::shared_ptr<const std::string> bytes = std::make_shared<const std::string>();
        std::optional<Failure> open_failure;
        std::optional<ReadFailure> read_failure;
    };
    struct WriteFailure {
        Failure failure;
        std::size_t times;
    };
    class Reader;
    class Writer;

    // Raises the path's write failure, if it has one left.
    void RaiseWriteFailure(const Text& path);
    // The entry that a write replaces; raises when it is a folder.
    Entry& WritableEntry(const Text& path);

    std::shared_ptr<Journal> journal_;
    std::map<Text, Entry> entries_;
    std::map<Text, WriteFailure> write_failures_;
    std::map<Text, ReadFailure> later_write_failures_;
    std::function<Text(std::string_view)> decoder_;
    std::size_t read_limit_ = 0;
};

}  // namespace rss::fakes
