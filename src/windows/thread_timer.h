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

}  // namespace rss::win
