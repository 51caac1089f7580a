#pragma once

#include <windows.h>

#include <functional>
#include <thread>

#include "platform/progress_thread.h"
#include "windows/progress_window.h"

namespace rss::win {

// The thread of the progress window for the length of a run: its own message loop, with the window's
// keyboard interface (Tab, Esc), and a timer that ticks the work several times a second. It holds no
// state of the run: the work reads what the run publishes. When it had shown its window, the main
// window is brought to the front again as it ends, since the focus does not pass between threads by
// itself.
class ProgressThread final : public rss::ProgressThread {
public:
    // Often enough for the time shown to count on, and for a window that shows after a second.
    static constexpr UINT kTickMs = 100;

    ProgressThread(ProgressWindow& window, std::function<HWND()> main_window);
    ~ProgressThread() override;
    ProgressThread(const ProgressThread&) = delete;
    ProgressThread& operator=(const ProgressThread&) = delete;

    void Start(ProgressThreadWork& work) override;
    void End() override;

private:
    void Loop(ProgressThreadWork& work);

    ProgressWindow& window_;
    std::function<HWND()> main_window_;
    std::thread thread_;
    // Written by the thread before it says it has started, or before it ends; read after.
    DWORD thread_id_ = 0;
    bool window_was_shown_ = false;
};

}  // namespace rss::win
