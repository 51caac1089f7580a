/*
 * Implements FakeFileSystem's in-memory files. Each path's entry holds its kind, its bytes in a
 * shared string, and optional open and read failures. A Reader keeps the string current when it
 * was opened, and every write swaps in a new string, so readers already open keep the bytes they
 * began with. IsNormalFile, the opens and the writes journal themselves before raising any
 * configured failure, so failed calls still appear in the journal.
 */
#include "fakes/fake_file_system.h"

#include <algorithm>

#include "script/script_decoder.h"

namespace rss::fakes {

class FakeFileSystem::Reader : public FileReader {
public:
    Reader(std::shared_ptr<const std::string> bytes, std::size_t limit, std::optional<ReadFailure> failure)
        : bytes_(std::move(bytes)), limit_(limit), failure_(std::move(failure)) {}

    std::size_t Read(std::span<char> buffer) override {
        // Gives the bytes left from the position, capped by the buffer and by the limit when one
        // is set. For example, with 10 bytes, position 8 and a 4-byte buffer it gives 2, or 1 with
        // a limit of 1; at the end it gives 0.
        std::size_t count = std::min(buffer.size(), bytes_->size() - position_);
        if (limit_ != 0) {
            count = std::min(count, limit_);
        }
        // Throws only for a read that would deliver a byte past offset, and only once the reader
        // has rewound the set number of times. With offset 4 and one rewind, the first pass reads
        // everything, and after Rewind a read reaching byte 5 throws. The failing read copies
        // nothing and keeps the position, and a zero-byte read at the end never throws.
        if (failure_ && count != 0 && position_ + count > failure_->offset && rewinds_ >= failure_->rewinds) {
            throw failure_->failure;
        }
        std::copy_n(bytes_->data() + position_, count, buffer.data());
        position_ += count;
        return count;
    }

    void Rewind() override {
        position_ = 0;
        // The count lets a read failure wait for a later pass over the file.
        ++rewinds_;
    }

private:
    std::shared_ptr<const std::string> bytes_;
    std::size_t limit_;
    std::optional<ReadFailure> failure_;
    std::size_t position_ = 0;
    std::size_t rewinds_ = 0;
};

FakeFileSystem::FakeFileSystem(std::shared_ptr<Journal> journal)
    : journal_(std::move(journal)), decoder_(DecodeWindows1252) {}

void FakeFileSystem::AddFile(const Text& path, std::string bytes) {
    // Replaces the whole entry, dropping any failure set on the path earlier, so a file must be
    // added before its failures are set.
    entries_[path] = {Kind::kNormal, std::make_shared<const std::string>(std::move(bytes)), std::nullopt,
                      std::nullopt};
}

void FakeFileSystem::AddHiddenFile(const Text& path, std::string bytes) {
    entries_[path] = {Kind::kHidden, std::make_shared<const std::string>(std::move(bytes)), std::nullopt,
                      std::nullopt};
}

void FakeFileSystem::AddFolder(const Text& path) {
    entries_[path] = {Kind::kFolder, std::make_shared<const std::string>(), std::nullopt, std::nullopt};
}

void FakeFileSystem::FailReads(const Text& path, std::uint32_t number, Text description) {
    // When the path is absent, operator[] creates a normal empty entry to carry the failure.
    entries_[path].open_failure.emplace(number, std::move(description));
}

void FakeFileSystem::FailReadsPast(const Text& path,
                                   std::size_t offset,
                                   std::uint32_t number,
                                   Text description,
                                   std::size_t after_rewinds) {
    entries_[path].read_failure.emplace(
        ReadFailure{offset, after_rewinds, Failure(number, std::move(description))});
}

void FakeFileSystem::FailWrites(const Text& path, std::uint32_t number, Text description, std::size_t times) {
    // Replaces any earlier failure and count for the path. The default count is the largest
    // size_t, which in practice never runs out.
    write_failures_.insert_or_assign(path, WriteFailure{Failure(number, std::move(description)), times});
}

void FakeFileSystem::FailWritesPast(const Text& path,
                                    std::size_t offset,
                                    std::uint32_t number,
                                    Text description) {
    // Reuses ReadFailure for its offset and failure; the rewind count is not used by writes.
    later_write_failures_.insert_or_assign(path,
                                           ReadFailure{offset, 0, Failure(number, std::move(description))});
}

void FakeFileSystem::RaiseWriteFailure(const Text& path) {
    const auto found = write_failures_.find(path);
    // Each throw uses up one of the times, and once the count reaches 0 writes succeed again.
    if (found != write_failures_.end() && found->second.times > 0) {
        --found->second.times;
        throw found->second.failure;
    }
}

FakeFileSystem::Entry& FakeFileSystem::WritableEntry(const Text& path) {
    // A missing path is created here as a normal empty file, so writing creates the file; a hidden
    // file keeps its kind.
    Entry& entry = entries_[path];
    if (entry.kind == Kind::kFolder) {
        throw Failure(kAccessDenied, u"Access is denied.");
    }
    return entry;
}

// Appends to the file as it stands, journaling every write.
class FakeFileSystem::Writer : public FileWriter {
public:
    Writer(FakeFileSystem& files, Text path) : files_(files), path_(std::move(path)) {}

    void Write(std::string_view bytes) override {
        files_.journal_->Record(EventKind::kFile, "Write " + Quoted(path_));
        // Looks the entry up on every call, creating it if it was removed.
        Entry& entry = files_.entries_[path_];
        const auto failure = files_.later_write_failures_.find(path_);
        // The failure fires when this write would take the file past offset bytes: with offset 5
        // and 3 bytes held, writing 3 more makes 6 and throws, and nothing is appended.
        if (failure != files_.later_write_failures_.end() &&
            entry.bytes->size() + bytes.size() > failure->second.offset) {
            throw failure->second.failure;
        }
        // A new string, rather than one changed in place, so readers holding the old bytes keep
        // them.
        entry.bytes = std::make_shared<const std::string>(*entry.bytes + std::string(bytes));
    }

private:
    FakeFileSystem& files_;
    Text path_;
};

std::optional<std::string> FakeFileSystem::Content(const Text& path) const {
    const auto found = entries_.find(path);
    // Hidden files have content; only folders and missing paths give nothing.
    if (found == entries_.end() || found->second.kind == Kind::kFolder) {
        return std::nullopt;
    }
    return *found->second.bytes;
}

bool FakeFileSystem::IsNormalFile(const Text& path) {
    journal_->Record(EventKind::kFile, "IsNormalFile " + Quoted(path));
    const auto found = entries_.find(path);
    // Hidden files and folders are not normal files.
    return found != entries_.end() && found->second.kind == Kind::kNormal;
}

std::unique_ptr<FileReader> FakeFileSystem::OpenForReading(const Text& path) {
    journal_->Record(EventKind::kFile, "ReadAll " + Quoted(path));
    const auto found = entries_.find(path);
    if (found == entries_.end()) {
        throw Failure(kFileNotFound, u"The system cannot find the file specified.");
    }
    // A missing path is checked before the configured failure, and the failure before the folder
    // check, so FailReads on a folder raises its own failure rather than access denied.
    if (found->second.open_failure) {
        throw *found->second.open_failure;
    }
    if (found->second.kind == Kind::kFolder) {
        throw Failure(kAccessDenied, u"Access is denied.");
    }
    // The reader takes the read limit and read failure as they stand at open; later changes do not
    // reach readers already open.
    return std::make_unique<Reader>(found->second.bytes, read_limit_, found->second.read_failure);
}

void FakeFileSystem::WriteAll(const Text& path, std::string_view bytes) {
    journal_->Record(EventKind::kFile, "WriteAll " + Quoted(path));
    // Raised before the entry is touched, so a failing write leaves the file as it was and even a
    // folder raises the configured failure.
    RaiseWriteFailure(path);
    WritableEntry(path).bytes = std::make_shared<const std::string>(bytes);
}

std::unique_ptr<FileWriter> FakeFileSystem::OpenForWriting(const Text& path) {
    journal_->Record(EventKind::kFile, "OpenForWriting " + Quoted(path));
    RaiseWriteFailure(path);
    // Opening empties the file first, and the Writer then appends to it.
    WritableEntry(path).bytes = std::make_shared<const std::string>();
    return std::make_unique<Writer>(*this, path);
}

Text FakeFileSystem::DecodeAnsi(std::string_view bytes) {
    return decoder_(bytes);
}

}  // namespace rss::fakes
