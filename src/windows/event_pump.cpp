#include "windows/event_pump.h"

#include <utility>

#include "windows/com_failure.h"

namespace rss::win {

namespace {
// Often enough for the time shown to count on and for Stop to be taken at once.
constexpr DWORD kWaitTickMs = 100;

// On a pool thread: wakes the thread that waits, whose id is `thread`.
VOID CALLBACK WakeWaitingThread(PVOID thread, BOOLEAN /*timer_fired*/) {
    PostThreadMessageW(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(thread)), WM_NULL, 0, 0);
}
}  // namespace

void EventPump::LetPendingEventsThrough() {
    DispatchPending();
    if (failure_) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

void EventPump::ListenWhileWaiting(WaitListener* listener) {
    timer_.Reset();
    filter_.reset();
    listener_ = listener;
    if (listener == nullptr) {
        return;
    }
    filter_.emplace([this] { WhileWaiting(); });
    HANDLE timer = nullptr;
    if (!CreateTimerQueueTimer(&timer, nullptr, &WakeWaitingThread,
                               reinterpret_cast<PVOID>(static_cast<UINT_PTR>(GetCurrentThreadId())),
                               kWaitTickMs, kWaitTickMs, WT_EXECUTEDEFAULT)) {
        filter_.reset();
        listener_ = nullptr;
        throw LastWin32Failure();
    }
    timer_.Reset(timer);
}

void EventPump::DispatchPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (!progress_window_.TakesDialogMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void EventPump::WhileWaiting() {
    // A handler that calls another process waits there in turn: that wait lets nothing through.
    if (waiting_ || failure_ || listener_ == nullptr) {
        return;
    }
    waiting_ = true;
    try {
        DispatchPending();
        listener_->WhileWaiting();
    } catch (...) {
        failure_ = std::current_exception();
    }
    waiting_ = false;
}

}  // namespace rss::win
