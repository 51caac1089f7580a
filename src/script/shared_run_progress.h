#pragma once

#include <cstddef>
#include <exception>
#include <mutex>

#include "platform/progress_window_view.h"

namespace rss {

// What the run's thread and the progress thread share: the progress that the run publishes, the stop
// that the progress thread requests, and a failure of the progress thread for the run to raise. Each
// side reads a whole state that the other wrote, never half of one.
class SharedRunProgress {
public:
    explicit SharedRunProgress(Text script_name);

    // The run: before statement `number`, with `permille` of the script done.
    void PublishStatement(std::size_t number, int permille);
    void PublishFailure();
    bool StopRequested() const;
    // Raises what the progress thread failed with, once.
    void RaiseProgressFailure();

    // The progress thread: the progress as last published, with `stopping` once Stop was asked for.
    RunProgress Read() const;
    // Stop was asked for: the run stops before its next statement.
    void RequestStop();
    void FailProgress(std::exception_ptr failure);

private:
    mutable std::mutex mutex_;
    RunProgress progress_;
    std::exception_ptr progress_failure_;
};

}  // namespace rss
