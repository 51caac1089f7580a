#pragma once

#include <cstddef>
#include <cstdint>

#include "automation/text.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/progress_thread.h"
#include "platform/progress_window_view.h"
#include "script/progress_presenter.h"
#include "script/shared_run_progress.h"

namespace rss {

// The run's side of its progress: the progress thread runs from construction to Close and shows the
// progress window with its Stop; before every statement the run publishes how far it has got, lets the
// pending window messages of its own thread through, and learns whether Stop was asked for.
class RunProgressController {
public:
    RunProgressController(ProgressThread& thread,
                          ProgressWindowView& view,
                          EventPump& events,
                          Clock& clock,
                          Text script_name,
                          std::uint64_t script_length);
    RunProgressController(const RunProgressController&) = delete;
    RunProgressController& operator=(const RunProgressController&) = delete;
    ~RunProgressController();

    // Before statement `number`, when as much of the script as `done` is behind it; false once Stop was
    // asked for. Raises what the progress thread failed with.
    bool BeforeStatement(std::size_t number, std::uint64_t done);
    void Failed() { shared_.PublishFailure(); }
    // The run is over: the progress thread ends, and its window with it.
    void Close();

private:
    ProgressThread& thread_;
    EventPump& events_;
    std::uint64_t script_length_;
    SharedRunProgress shared_;
    ProgressPresenter presenter_;
    bool running_ = false;
};

}  // namespace rss
