/*
 * Drains and dispatches every queued message without waiting; on WM_QUIT it re-posts the quit code
 * and stops draining.
 */
#include "windows/event_pump.h"

#include <windows.h>

namespace rss::win {

void EventPump::LetPendingEventsThrough() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace rss::win
