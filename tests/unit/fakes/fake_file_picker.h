#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <variant>

#include "automation/failure.h"
#include "fakes/journal.h"
#include "platform/file_picker.h"

namespace rss::fakes {

// Answers each open-file dialog as queued: a path, the empty text for Cancel, or a failure.
class FakeFilePicker : public FilePicker {
public:
    explicit FakeFilePicker(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

    void QueuePick(Text path) { answers_.emplace_back(std::move(path)); }
    void QueueCancel() { answers_.emplace_back(Text()); }
    void QueueFailure(std::uint32_t number, Text description) {
        answers_.emplace_back(Failure(number, std::move(description)));
    }

    Text PickFileToOpen(TextView filter, TextView title) override;

private:
    std::shared_ptr<Journal> journal_;
    std::deque<std::variant<Text, Failure>> answers_;
};

}  // namespace rss::fakes
