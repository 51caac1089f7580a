#pragma once

#include <chrono>

#include "platform/clock.h"
#include "platform/progress_thread.h"
#include "platform/progress_window_view.h"
#include "script/shared_run_progress.h"

namespace rss {

// The progress thread's side of a run: once the run has gone on for about a second the progress
// window shows what the run last published, and then follows it, the time taken counting on whatever
// the statement under way is doing; its Stop is recorded at once.
class ProgressPresenter final : public ProgressThreadWork, public ProgressWindowEvents {
public:
    // The progress window shows once a run has gone on this long, and is updated at most this often:
    // enough for the eye, and little for a run whose statements take a millisecond each.
    static constexpr std::chrono::milliseconds kShowAfter{1000};
    static constexpr std::chrono::milliseconds kUpdateEvery{250};

    // The run started at `started`.
    ProgressPresenter(SharedRunProgress& shared,
                      ProgressWindowView& view,
                      Clock& clock,
                      std::chrono::steady_clock::time_point started);

    void Tick() override;
    void Finish() override;
    // Stop is shown as taken at once; the statement under way finishes.
    void OnStop() override;

private:
    void ShowOrUpdate();
    RunProgress ProgressAt(std::chrono::steady_clock::time_point now) const;

    SharedRunProgress& shared_;
    ProgressWindowView& view_;
    Clock& clock_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point last_update_;
    bool shown_ = false;
    // A window that could not be shown or updated is not tried again; the run raises the failure.
    bool failed_ = false;
};

}  // namespace rss
