#include "script/run_progress.h"

namespace rss {

RunProgressController::RunProgressController(ProgressWindowView& view,
                                             EventPump& events,
                                             Clock& clock,
                                             Text script_name,
                                             std::uint64_t script_length)
    : view_(view), events_(events), clock_(clock), script_length_(script_length), started_(clock.Now()) {
    progress_.script_name = std::move(script_name);
    events_.ListenWhileWaiting(this);
}

RunProgressController::~RunProgressController() {
    Close();
}

bool RunProgressController::BeforeStatement(std::size_t number, std::uint64_t done) {
    events_.LetPendingEventsThrough();
    if (progress_.stopping) {
        return false;
    }
    progress_.statement = number;
    progress_.permille = script_length_ == 0 ? 0 : static_cast<int>(done * 1000 / script_length_);
    ShowOrUpdate();
    return true;
}

void RunProgressController::ShowOrUpdate() {
    const auto now = clock_.Now();
    if (!shown_ && now - started_ < kShowAfter) {
        return;
    }
    if (shown_ && now - last_update_ < kUpdateEvery) {
        return;
    }
    last_update_ = now;
    progress_.elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - started_);
    if (shown_) {
        view_.Update(progress_);
    } else {
        shown_ = true;
        view_.Show(progress_, *this);
    }
}

void RunProgressController::OnStop() {
    progress_.stopping = true;
    if (shown_) {
        view_.Update(progress_);
    }
}

void RunProgressController::Close() {
    events_.ListenWhileWaiting(nullptr);
    if (shown_) {
        shown_ = false;
        view_.Close();
    }
}

}  // namespace rss
