/*
 * Starts the progress thread on the presenter as soon as it is built, publishes each statement's
 * progress through the shared state, and ends the thread only once, whether from Close or from the
 * destructor.
 */
#include "script/run_progress.h"

#include <utility>

namespace rss {

RunProgressController::RunProgressController(ProgressThread& thread,
                                             ProgressWindowView& view,
                                             EventPump& events,
                                             Clock& clock,
                                             Text script_name,
                                             std::uint64_t script_length)
    : thread_(thread),
      events_(events),
      script_length_(script_length),
      shared_(std::move(script_name)),
      presenter_(shared_, view, clock, clock.Now()) {
    thread_.Start(presenter_);
    running_ = true;
}

RunProgressController::~RunProgressController() {
    Close();
}

// Pending messages go through first, then a progress-thread failure is raised before Stop is read,
// and progress goes out in thousandths: 250 of 1000 bytes gives 250, and an empty script gives 0.
bool RunProgressController::BeforeStatement(std::size_t number, std::uint64_t done) {
    events_.LetPendingEventsThrough();
    shared_.RaiseProgressFailure();
    if (shared_.StopRequested()) {
        return false;
    }
    shared_.PublishStatement(number,
                             script_length_ == 0 ? 0 : static_cast<int>(done * 1000 / script_length_));
    return true;
}

void RunProgressController::Close() {
    if (running_) {
        running_ = false;
        thread_.End();
    }
}

}  // namespace rss
