#include "fakes/fake_file_system.h"

#include "script/script_decoder.h"

namespace rss::fakes {

FakeFileSystem::FakeFileSystem(std::shared_ptr<Journal> journal)
    : journal_(std::move(journal)), decoder_(DecodeWindows1252) {}

void FakeFileSystem::AddFile(const Text& path, std::string bytes) {
    entries_[path] = {Kind::kNormal, std::move(bytes), std::nullopt};
}

void FakeFileSystem::AddHiddenFile(const Text& path, std::string bytes) {
    entries_[path] = {Kind::kHidden, std::move(bytes), std::nullopt};
}

void FakeFileSystem::AddFolder(const Text& path) {
    entries_[path] = {Kind::kFolder, {}, std::nullopt};
}

void FakeFileSystem::FailReads(const Text& path, std::uint32_t number, Text description) {
    entries_[path].read_failure.emplace(number, std::move(description));
}

void FakeFileSystem::FailWrites(const Text& path, std::uint32_t number, Text description) {
    write_failures_.insert_or_assign(path, Failure(number, std::move(description)));
}

std::optional<std::string> FakeFileSystem::Content(const Text& path) const {
    const auto found = entries_.find(path);
    if (found == entries_.end() || found->second.kind == Kind::kFolder) {
        return std::nullopt;
    }
    return found->second.bytes;
}

bool FakeFileSystem::IsNormalFile(const Text& path) {
    journal_->Record(EventKind::kFile, "IsNormalFile " + Quoted(path));
    const auto found = entries_.find(path);
    return found != entries_.end() && found->second.kind == Kind::kNormal;
}

std::string FakeFileSystem::ReadAll(const Text& path) {
    journal_->Record(EventKind::kFile, "ReadAll " + Quoted(path));
    const auto found = entries_.find(path);
    if (found == entries_.end()) {
        throw Failure(kFileNotFound, u"The system cannot find the file specified.");
    }
    if (found->second.read_failure) {
        throw *found->second.read_failure;
    }
    if (found->second.kind == Kind::kFolder) {
        throw Failure(kAccessDenied, u"Access is denied.");
    }
    return found->second.bytes;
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
    entry.bytes.assign(bytes);
}

Text FakeFileSystem::DecodeAnsi(std::string_view bytes) {
    return decoder_(bytes);
}

}  // namespace rss::fakes
