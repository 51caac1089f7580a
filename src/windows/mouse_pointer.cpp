#include "windows/mouse_pointer.h"

#include <windows.h>

namespace rss::win {

namespace {
// One user-interface thread, so a plain flag is enough.
bool hourglass_shown = false;
}  // namespace

bool HourglassShown() {
    return hourglass_shown;
}

void ShowHourglassCursor() {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void MousePointer::SetHourglass() {
    hourglass_shown = true;
    ShowHourglassCursor();
}

void MousePointer::SetDefault() {
    hourglass_shown = false;
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

}  // namespace rss::win
