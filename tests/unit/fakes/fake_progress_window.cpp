/*
 * Implements the fake progress window. Each Show and Update becomes one window line in the journal
 * and is kept as the last progress. PressStop forwards a test's button press to the events object
 * that the latest Show supplied.
 */
#include "fakes/fake_progress_window.h"

namespace rss::fakes {

void FakeProgressWindow::PressStop() {
    // Before Show or after Close there is no events object, so pressing Stop then does nothing and
    // records nothing.
    if (events_ != nullptr) {
        journal_->Record(EventKind::kWindow, "Progress Stop pressed");
        events_->OnStop();
    }
}

void FakeProgressWindow::Show(const RunProgress& progress, ProgressWindowEvents& events) {
    // A failure armed by FailShow is thrown before the events are kept, so the window never counts
    // as shown.
    if (show_failure_) {
        throw *show_failure_;
    }
    events_ = &events;
    Record("Progress shown", progress);
}

void FakeProgressWindow::Update(const RunProgress& progress) {
    Record("Progress", progress);
}

void FakeProgressWindow::Close() {
    events_ = nullptr;
    journal_->Record(EventKind::kWindow, "Progress closed");
}

// "Progress shown fix.sql 250/1000 statement 3 failures 1 2 s" (and "stopping" once Stop was asked).
void FakeProgressWindow::Record(const std::string& what, const RunProgress& progress) {
    last_ = progress;
    journal_->Record(EventKind::kWindow,
                     what + " " + ToUtf8(progress.script_name) + " " + std::to_string(progress.permille) +
                         "/1000 statement " + std::to_string(progress.statement) + " failures " +
                         std::to_string(progress.failures) + " " + std::to_string(progress.elapsed.count()) +
                         " s" + (progress.stopping ? " stopping" : ""));
}

}  // namespace rss::fakes
