/*
 * The main window drives the code under test from a deque of steps. The Queue methods append
 * steps, PostClick pushes a step to the front, and ShowModal fires OnLoad and then pops and runs
 * steps while the window stays displayed. events_ is set only during ShowModal, so a queued action
 * can reach the handlers in the middle of a run. Counters record how often the window was shown
 * and unloaded.
 */
#include "fakes/fake_main_window.h"

#include <string>

namespace rss::fakes {

void FakeMainWindow::QueueClick(std::int16_t index) {
    script_.push_back(Click(index));
}

void FakeMainWindow::PostClick(std::int16_t index) {
    journal_->Record(EventKind::kWindow, "MainWindow.PostClick(" + std::to_string(index) + ")");
    // The click is pushed to the front, so a click posted by a handler runs as the very next step,
    // ahead of queued user actions. Several posts in a row run last-posted first.
    script_.push_front(Click(index));
}

std::function<void(MainWindowEvents&)> FakeMainWindow::Click(std::int16_t index) {
    return [this, index](MainWindowEvents& events) {
        journal_->Record(EventKind::kWindow, "MainWindow click cmd(" + std::to_string(index) + ")");
        events.OnCommandClick(index);
    };
}

void FakeMainWindow::QueueDrop(const Text& path) {
    script_.push_back([this, path](MainWindowEvents& events) {
        journal_->Record(EventKind::kWindow, "MainWindow drop " + Quoted(path));
        events.OnFileDropped(path);
    });
}

void FakeMainWindow::QueueAction(std::function<void()> action) {
    script_.push_back([action = std::move(action)](MainWindowEvents&) { action(); });
}

void FakeMainWindow::ShowModal(MainWindowEvents& events) {
    journal_->Record(EventKind::kWindow, "MainWindow.ShowModal");
    displayed_ = true;
    events_ = &events;
    ++shown_count_;
    events.OnLoad();
    while (displayed_ && !script_.empty()) {
        auto step = std::move(script_.front());
        script_.pop_front();
        step(events);
    }
    if (displayed_) {
        journal_->Record(EventKind::kWindow, "MainWindow closed by its close box");
        displayed_ = false;
    }
    events_ = nullptr;
}

void FakeMainWindow::Unload() {
    journal_->Record(EventKind::kWindow, "MainWindow.Unload");
    displayed_ = false;
    ++unload_count_;
}

void FakeMainWindow::SetEnabled(bool enabled) {
    journal_->Record(EventKind::kWindow, enabled ? "MainWindow enabled" : "MainWindow disabled");
    enabled_ = enabled;
}

void FakeMainWindow::SetLabel1Caption(const Text& caption) {
    journal_->Record(EventKind::kWindow, "MainWindow.Label1 = " + Quoted(caption));
    label1_ = caption;
}

}  // namespace rss::fakes
