#pragma once

#include <windows.h>

#include "windows/unique_resource.h"

namespace rss::win {

// A thread timer: SetTimer without a window, ended with KillTimer.
struct ThreadTimerTraits {
    static UINT_PTR Invalid() { return 0; }
    static void Close(UINT_PTR timer) { KillTimer(nullptr, timer); }
};

using UniqueThreadTimer = UniqueResource<UINT_PTR, ThreadTimerTraits>;

// A timer of the default timer queue (CreateTimerQueueTimer), whose callback runs on a pool thread;
// ended with DeleteTimerQueueTimer, which waits for a callback under way.
struct QueueTimerTraits {
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE timer) { DeleteTimerQueueTimer(nullptr, timer, INVALID_HANDLE_VALUE); }
};

using UniqueQueueTimer = UniqueResource<HANDLE, QueueTimerTraits>;

}  // namespace rss::win
