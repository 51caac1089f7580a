#include "fakes/fake_file_system.h"

#include <algorithm>

#include "script/script_decoder.h"

namespace rss::fakes {

class FakeFileSystem::Reader : public FileReader {
public:
    Reader(std::shared_ptr<const std::string> bytes, std::size_t limit, std::optional<ReadFailure> failure)
        : bytes_(std::move(bytes)), limit_(limit), failure_(std::move(failure)) {}

    std::size_t Read(std::span<char> buffer) override {
        std::size_t count = std::min(buffer.size(), bytes_->size() - position_);
        if (limit_ != 0) {
            count = std::min(count, limit_);
        }
        if (failure_ && count != 0 && position_ + count > failure_->offset) {
            throw failure_->failure;
        }
        std::copy_n(bytes_->data() + position_, count, buffer.data());
        position_ += count;
        return count;
    }

    void Rewind() override { position_ = 0; }

private:
    std::shared_ptr<const std::string> bytes_;
    std::size_t limit_;
    std::optional<ReadFailure> failure_;
    std::size_t position_ = 0;
};

FakeFileSystem::FakeFileSystem(std::shared_ptr<Journal> journal)
    : journal_(std::move(journal)), decoder_(DecodeWindows1252) {}

void FakeFileSystem::AddFile(const Text& path, std::string bytes) {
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
    entries_[path].open_failure.emplace(number, std::move(description));
}

void FakeFileSystem::FailReadsPast(const Text& path,
                                   std::size_t offset,
                                   std::uint32_t number,
                                   Text description) {
    entries_[path].read_failure.emplace(ReadFailure{offset, Failure(number, std::move(description))});
}

void FakeFileSystem::FailWrites(const Text& path, std::uint32_t number, Text description) {
    write_failures_.insert_or_assign(path, Failure(number, std::move(description)));
}

std::optional<std::string> FakeFileSystem::Content(const Text& path) const {
    const auto found = entries_.find(path);
    if (found == entries_.end() || found->second.kind == Kind::kFolder) {
        return std::nullopt;
    }
    return *found->second.bytes;
}

bool FakeFileSystem::IsNormalFile(const Text& path) {
    journal_->Record(EventKind::kFile, "IsNormalFile " + Quoted(path));
    const auto found = entries_.find(path);
    return found != entries_.end() && found->second.kind == Kind::kNormal;
}

std::unique_ptr<FileReader> FakeFileSystem::OpenForReading(const Text& path) {
    journal_->Record(EventKind::kFile, "ReadAll " + Quoted(path));
    const auto found = entries_.find(path);
    if (found == entries_.end()) {
        throw Failure(kFileNotFound, u"The system cannot find the file specified.");
    }
    if (found->second.open_failure) {
        throw *found->second.open_failure;
    }
    if (found->second.kind == Kind::kFolder) {
        throw Failure(kAccessDenied, u"Access is denied.");
    }
    return std::make_unique<Reader>(found->second.bytes, read_limit_, found->second.read_failure);
}

void FakeFileSystem::WriteAll(const Text& path, std::string_view bytes) {
    journal_->Record(EventKind::kFile, "WriteAll " + Quoted(path));
    if (const auto failure = write_failures_.find(path); failure != write_failures_.end()) {
        throw failure->second;
    }
    Entry& entry = entries_[path];
    if (entry.kind == Kind::kFolder) {
        throw Failure(kAccessDenied, u"Access is denied.");
    }
    entry.bytes = std::make_shared<const std::string>(bytes);
}

Text FakeFileSystem::DecodeAnsi(std::string_view bytes) {
    return decoder_(bytes);
}

}  // namespace rss::fakes
