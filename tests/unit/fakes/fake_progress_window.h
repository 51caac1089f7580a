#pragma once

#include <memory>
#include <optional>
#include <string>

#include "automation/failure.h"
#include "fakes/journal.h"
#include "platform/progress_window_view.h"

namespace rss::fakes {

// The progress window: journals what it is asked to show; the test presses its Stop.
class FakeProgressWindow : public ProgressWindowView {
public:
    explicit FakeProgressWindow(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

    bool shown() const { return events_ != nullptr; }
    const RunProgress& last() const { return last_; }
    // The Stop button, while the window is shown.
    void PressStop();
    // Show raises `failure` from now on.
    void FailShow(Failure failure) { show_failure_ = std::move(failure); }

    void Show(const RunProgress& progress, ProgressWindowEvents& events) override;
    void Update(const RunProgress& progress) override;
    void Close() override;

private:
    void Record(const std::string& what, const RunProgress& progress);

    std::shared_ptr<Journal> journal_;
    ProgressWindowEvents* events_ = nullptr;
    RunProgress last_;
    std::optional<Failure> show_failure_;
};

}  // namespace rss::fakes
