#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "automation/text.h"
#include "fakes/journal.h"
#include "platform/message_boxes.h"

namespace rss::fakes {

struct ShownBox {
    Text text;
    Text title;
    Buttons buttons = Buttons::kOk;
    Icon icon = Icon::kNone;
    Answer answer = Answer::kOk;
};

// Records every box and answers it as queued; a box with no queued answer gets its first button,
// the default button, as if the user pressed Enter.
class FakeMessageBoxes : public MessageBoxes {
public:
    explicit FakeMessageBoxes(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

    void QueueAnswer(Answer answer) { answers_.push_back(answer); }
    const std::vector<ShownBox>& shown() const { return shown_; }

    Answer Show(TextView text, TextView title, Buttons buttons, Icon icon) override;

private:
    std::shared_ptr<Journal> journal_;
    std::deque<Answer> answers_;
    std::vector<ShownBox> shown_;
};

std::string Name(Buttons buttons);
std::string Name(Icon icon);
std::string Name(Answer answer);

}  // namespace rss::fakes
