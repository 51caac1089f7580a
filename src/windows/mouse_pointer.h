#pragma once

#include "platform/mouse_pointer.h"

namespace rss::win {

// True while the application-wide hourglass is on. A window's WM_SETCURSOR handler asks this: when
// it holds, the handler calls ShowHourglassCursor() and returns TRUE; otherwise it lets
// DefWindowProc choose the cursor.
bool HourglassShown();
// Sets the wait cursor at once.
void ShowHourglassCursor();

// The application-wide mouse pointer: one state for the whole process, shown at once and kept by
// every window of the program while it is on.
class MousePointer final : public rss::MousePointer {
public:
    void SetHourglass() override;
    void SetDefault() override;
};

}  // namespace rss::win
