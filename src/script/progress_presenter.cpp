/*
 * Drives a progress window from repeated Tick calls. The window appears only once kShowAfter has
 * passed since started_, and is then refreshed at most every kUpdateEvery, each time with the
 * shared progress plus the elapsed seconds. The first exception from the view is handed to the
 * shared state and turns off further updates. Finish closes the window when it is shown.
 */
#include "script/progress_presenter.h"

#include <exception>

namespace rss {

ProgressPresenter::ProgressPresenter(SharedRunProgress& shared,
                                     ProgressWindowView& view,
                                     Clock& clock,
                                     std::chrono::steady_clock::time_point started)
    : shared_(shared), view_(view), clock_(clock), started_(started) {}

void ProgressPresenter::Tick() {
    if (failed_) {
        return;
    }
    try {
        ShowOrUpdate();
    } catch (...) {
        failed_ = true;
        shared_.FailProgress(std::current_exception());
    }
}

void ProgressPresenter::ShowOrUpdate() {
    const auto now = clock_.Now();
    if (!shown_ && now - started_ < kShowAfter) {
        return;
    }
    // last_update_ is first set when the window is shown, so it limits only the updates after
    // that.
    if (shown_ && now - last_update_ < kUpdateEvery) {
        return;
    }
    last_update_ = now;
    const RunProgress progress = ProgressAt(now);
    if (shown_) {
        view_.Update(progress);
    } else {
        shown_ = true;
        view_.Show(progress, *this);
    }
}

void ProgressPresenter::OnStop() {
    // The stop request is made first, so it happens even when the window is hidden or has failed.
    shared_.RequestStop();
    if (!shown_ || failed_) {
        return;
    }
    try {
        view_.Update(ProgressAt(clock_.Now()));
    } catch (...) {
        failed_ = true;
        shared_.FailProgress(std::current_exception());
    }
}

RunProgress ProgressPresenter::ProgressAt(std::chrono::steady_clock::time_point now) const {
    RunProgress progress = shared_.Read();
    // elapsed is in whole seconds, truncated by duration_cast.
    progress.elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - started_);
    return progress;
}

void ProgressPresenter::Finish() {
    if (shown_) {
        shown_ = false;
        view_.Close();
    }
}

}  // namespace rss
