#include "fakes/fake_message_boxes.h"

#include <gtest/gtest.h>

namespace rss::fakes {

std::string Name(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return "Ok";
        case Buttons::YesNo:
            return "YesNo";
    }
    return "?";
}

std::string Name(Icon icon) {
    switch (icon) {
        case Icon::None:
            return "None";
        case Icon::Information:
            return "Information";
        case Icon::Question:
            return "Question";
        case Icon::Warning:
            return "Warning";
        case Icon::Critical:
            return "Critical";
    }
    return "?";
}

std::string Name(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return "Ok";
        case Answer::Yes:
            return "Yes";
        case Answer::No:
            return "No";
    }
    return "?";
}

Answer FakeMessageBoxes::Show(TextView text, TextView title, Buttons buttons, Icon icon) {
    Answer answer = buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
        const bool fits = buttons == Buttons::Ok ? answer == Answer::Ok : answer != Answer::Ok;
        EXPECT_TRUE(fits) << "answer " << Name(answer) << " queued for a box with buttons " << Name(buttons);
    }
    shown_.push_back({Text(text), Text(title), buttons, icon, answer});
    journal_->Record(EventKind::kBox, "Box " + Quoted(text) + " (" + Quoted(title) + ", " + Name(buttons) +
                                          ", " + Name(icon) + ") -> " + Name(answer));
    return answer;
}

}  // namespace rss::fakes
