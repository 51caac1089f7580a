#include "windows/progress_thread.h"

#include "windows/com_failure.h"
#include "windows/thread_timer.h"
#include "windows/unique_handle.h"

namespace rss::win {

namespace {

// Runs one piece of the work; nothing may leave the thread, and the work keeps its own failures.
template <class Step>
void Guarded(Step&& step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

ProgressThread::ProgressThread(ProgressWindow& window, std::function<HWND()> main_window)
    : window_(window), main_window_(std::move(main_window)) {}

ProgressThread::~ProgressThread() {
    End();
}

void ProgressThread::Start(ProgressThreadWork& work) {
    End();
    // The thread says it has started once its message queue exists, so that End can post to it.
    const UniqueHandle started(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!started) {
        throw LastWin32Failure();
    }
    window_was_shown_ = false;
    thread_ = std::thread([this, &work, event = started.Get()] {
        MSG message;
        PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
        thread_id_ = GetCurrentThreadId();
        SetEvent(event);
        Loop(work);
    });
    WaitForSingleObject(started.Get(), INFINITE);
}

void ProgressThread::Loop(ProgressThreadWork& work) {
    const UniqueThreadTimer timer(SetTimer(nullptr, 0, kTickMs, nullptr));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == nullptr) {
            Guarded([&] { work.Tick(); });
        } else if (!window_.TakesDialogMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    window_was_shown_ = window_.window() != nullptr;
    Guarded([&] { work.Finish(); });
    // What Finish left, should it have failed part way, goes with the thread that made it.
    Guarded([&] { window_.Close(); });
}

void ProgressThread::End() {
    if (!thread_.joinable()) {
        return;
    }
    PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
    thread_.join();
    if (window_was_shown_) {
        SetForegroundWindow(main_window_());
    }
}

}  // namespace rss::win
