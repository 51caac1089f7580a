/*
 * Message boxes are answered from a queue, and each queued answer is checked against the buttons
 * it meets. Every box is kept with its answer in shown_ and in the journal. Name turns the enums
 * into the words used in journal lines and failure messages.
 */
#include "fakes/fake_message_boxes.h"

#include <gtest/gtest.h>

namespace rss::fakes {

std::string Name(Buttons buttons) {
    switch (buttons) {
        case Buttons::kOk:
            return "Ok";
        case Buttons::kYesNo:
            return "YesNo";
    }
    // This line is reached only for a value outside the listed enumerators, such as one cast from
    // an integer.
    return "?";
}

std::string Name(Icon icon) {
    switch (icon) {
        case Icon::kNone:
            return "None";
        case Icon::kInformation:
            return "Information";
        case Icon::kQuestion:
            return "Question";
        case Icon::kWarning:
            return "Warning";
        case Icon::kCritical:
            return "Critical";
    }
    return "?";
}

std::string Name(Answer answer) {
    switch (answer) {
        case Answer::kOk:
            return "Ok";
        case Answer::kYes:
            return "Yes";
        case Answer::kNo:
            return "No";
    }
    return "?";
}

Answer FakeMessageBoxes::Show(TextView text, TextView title, Buttons buttons, Icon icon) {
    Answer answer = buttons == Buttons::kOk ? Answer::kOk : Answer::kYes;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
        // An OK box fits only Answer::kOk, and a Yes/No box fits Yes or No. An answer that does
        // not fit is reported as a failure but is still returned, so the test goes on.
        const bool fits = buttons == Buttons::kOk ? answer == Answer::kOk : answer != Answer::kOk;
        EXPECT_TRUE(fits) << "answer " << Name(answer) << " queued for a box with buttons " << Name(buttons);
    }
    shown_.push_back({Text(text), Text(title), buttons, icon, answer});
    journal_->Record(EventKind::kBox, "Box " + Quoted(text) + " (" + Quoted(title) + ", " + Name(buttons) +
                                          ", " + Name(icon) + ") -> " + Name(answer));
    return answer;
}

}  // namespace rss::fakes
