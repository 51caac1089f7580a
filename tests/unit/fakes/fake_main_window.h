#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "fakes/journal.h"
#include "platform/main_window_view.h"

namespace rss::fakes {

// The main window. While shown it performs the queued user actions in order, as long as it is
// displayed; when they run out with the window still up, the user dismisses it by its close box.
class FakeMainWindow : public MainWindowView {
public:
    explicit FakeMainWindow(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

    void QueueClick(std::int16_t index);
    // A file dropped on the window.
    void QueueDrop(const Text& path);
    // Anything else the user or the test does while the window is shown.
    void QueueAction(std::function<void()> action);

    bool displayed() const { return displayed_; }
    bool enabled() const { return enabled_; }
    // The events of the window on display, else null: for a user who acts while a run goes on.
    MainWindowEvents* events() const { return events_; }
    int shown_count() const { return shown_count_; }
    int unload_count() const { return unload_count_; }

    void ShowModal(MainWindowEvents& events) override;
    void Unload() override;
    // The click comes before whatever the test queued.
    void PostClick(std::int16_t index) override;
    Text Label1Caption() const override { return label1_; }
    void SetLabel1Caption(const Text& caption) override;
    void SetEnabled(bool enabled) override;

private:
    std::function<void(MainWindowEvents&)> Click(std::int16_t index);

    std::shared_ptr<Journal> journal_;
    std::deque<std::function<void(MainWindowEvents&)>> script_;
    MainWindowEvents* events_ = nullptr;
    bool displayed_ = false;
    bool enabled_ = true;
    int shown_count_ = 0;
    int unload_count_ = 0;
    Text label1_;
};

}  // namespace rss::fakes
