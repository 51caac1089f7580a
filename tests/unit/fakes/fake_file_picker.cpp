/*
 * Journals each open-file request, then answers it from the front of the queue. A queued Failure
 * is thrown; an empty queue fails the test and returns the empty text, as Cancel does.
 */
#include "fakes/fake_file_picker.h"

#include <gtest/gtest.h>

namespace rss::fakes {

Text FakeFilePicker::PickFileToOpen(TextView filter, TextView title) {
    journal_->Record(EventKind::kPicker, "PickFileToOpen " + Quoted(filter) + " " + Quoted(title));
    if (answers_.empty()) {
        ADD_FAILURE() << "open-file dialog shown with no answer queued";
        return {};
    }
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    if (const Failure* failure = std::get_if<Failure>(&answer)) {
        throw *failure;
    }
    return std::get<Text>(std::move(answer));
}

}  // namespace rss::fakes
