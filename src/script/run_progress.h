#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "automation/text.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/progress_window_view.h"

namespace rss {

// Keeps the user interface alive through a run and shows how far it has got: before every statement,
// and while a statement waits for the host, the pending window messages go through; once the run has
// gone on for about a second the progress window shows, with its Stop, whatever the statement under
// way is doing.
class RunProgressController final : public ProgressWindowEvents, public WaitListener {
public:
    // The progress window shows once a run has gone on this long, and is updated at most this often:
    // enough for the eye, and little for a run whose statements take a millisecond each.
    static constexpr std::chrono::milliseconds kShowAfter{1000};
    static constexpr std::chrono::milliseconds kUpdateEvery{250};

    RunProgressController(ProgressWindowView& view,
                          EventPump& events,
                          Clock& clock,
                          Text script_name,
                          std::uint64_t script_length);
    RunProgressController(const RunProgressController&) = delete;
    RunProgressController& operator=(const RunProgressController&) = delete;
    ~RunProgressController() override;

    // Before statement `number`, when as much of the script as `done` is behind it; false once Stop was
    // asked for.
    bool BeforeStatement(std::size_t number, std::uint64_t done);
    void Failed() { ++progress_.failures; }
    // The run is over: the window goes, and waits let nothing through any more.
    void Close();

    // Stop is shown as taken at once; the statement under way finishes.
    void OnStop() override;
    void WhileWaiting() override { ShowOrUpdate(); }

private:
    void ShowOrUpdate();

    ProgressWindowView& view_;
    EventPump& events_;
    Clock& clock_;
    std::uint64_t script_length_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point last_update_;
    RunProgress progress_;
    bool shown_ = false;
};

}  // namespace rss
