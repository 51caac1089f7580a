/*
 * Shows a system message box for the platform's MessageBoxes interface. The text and title are
 * widened, the button set and icon become MB_ style flags, and the button the user pressed is
 * mapped back to an Answer.
 */
#include "windows/message_boxes.h"

#include <windows.h>

#include <string>

#include "windows/com_failure.h"
#include "windows/wide_text.h"

namespace rss::win {

namespace {

// Icon::kNone, and any value the switch does not name, adds no icon flag.
UINT IconStyle(Icon icon) {
    switch (icon) {
        case Icon::kInformation:
            return MB_ICONINFORMATION;
        case Icon::kQuestion:
            return MB_ICONQUESTION;
        case Icon::kWarning:
            return MB_ICONWARNING;
        case Icon::kCritical:
            return MB_ICONERROR;
        case Icon::kNone:
            break;
    }
    return 0;
}

}  // namespace

Answer MessageBoxes::Show(TextView text, TextView title, Buttons buttons, Icon icon) {
    const std::wstring wide_text = ToWide(text);
    const std::wstring wide_title = ToWide(title);
    // MB_DEFBUTTON1 makes Yes the default of a Yes/No box.
    const UINT style = (buttons == Buttons::kYesNo ? MB_YESNO : MB_OK) | IconStyle(icon) | MB_DEFBUTTON1;
    switch (MessageBoxW(GetActiveWindow(), wide_text.c_str(), wide_title.c_str(), style)) {
        case IDYES:
            return Answer::kYes;
        case IDNO:
            return Answer::kNo;
        case IDOK:
            return Answer::kOk;
        // MessageBoxW returns zero when it fails, and then raises the system's last error.
        default:
            throw LastWin32Failure();
    }
}

}  // namespace rss::win
