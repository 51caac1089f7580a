/*
 * Every method takes the one mutex for all of its work, so a publish, a stop request or a read
 * never sees or leaves half of a state; a progress-thread failure is kept in its own slot, apart
 * from the RunProgress that Read copies out.
 */
#include "script/shared_run_progress.h"

#include <utility>

namespace rss {

SharedRunProgress::SharedRunProgress(Text script_name) {
    progress_.script_name = std::move(script_name);
}

void SharedRunProgress::PublishStatement(std::size_t number, int permille) {
    const std::lock_guard lock(mutex_);
    progress_.statement = number;
    progress_.permille = permille;
}

void SharedRunProgress::PublishFailure() {
    const std::lock_guard lock(mutex_);
    ++progress_.failures;
}

bool SharedRunProgress::StopRequested() const {
    const std::lock_guard lock(mutex_);
    return progress_.stopping;
}

void SharedRunProgress::RaiseProgressFailure() {
    std::exception_ptr failure;
    {
        const std::lock_guard lock(mutex_);
        // The failure is taken out under the lock and thrown only after the lock is released, so
        // the exception leaves the mutex unlocked and a second call finds nothing to raise.
        failure = std::exchange(progress_failure_, nullptr);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

RunProgress SharedRunProgress::Read() const {
    const std::lock_guard lock(mutex_);
    return progress_;
}

void SharedRunProgress::RequestStop() {
    const std::lock_guard lock(mutex_);
    progress_.stopping = true;
}

void SharedRunProgress::FailProgress(std::exception_ptr failure) {
    const std::lock_guard lock(mutex_);
    // Only the first failure is kept; any later one is dropped.
    if (!progress_failure_) {
        progress_failure_ = std::move(failure);
    }
}

}  // namespace rss
