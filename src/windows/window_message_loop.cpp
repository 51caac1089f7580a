/*
 * Runs a nested loop for one window until it is destroyed, reposting WM_QUIT for the outer loop.
 */
#include "windows/window_message_loop.h"

namespace rss::win {

void RunModalMessageLoop(const UniqueWindow& window) {
    MSG message;
    while (window) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got == -1) {
            return;
        }
        // A message dispatched just before may have destroyed the window, so it is checked again.
        if (!window || !IsDialogMessageW(window.Get(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace rss::win
