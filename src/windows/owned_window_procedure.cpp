/*
 * Registers the window class that OwnedWindowProcedure windows are created with, with the arrow
 * cursor and the button-face background.
 */
#include "windows/owned_window_procedure.h"

#include "windows/com_failure.h"

namespace rss::win {

void RegisterOwnedWindowClass(HINSTANCE instance,
                              const wchar_t* class_name,
                              WNDPROC procedure,
                              HICON icon,
                              HICON small_icon) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    // A class already registered under this name and instance is left as it is. A second Show
    // therefore reuses it, with its first procedure and icons.
    if (GetClassInfoExW(instance, class_name, &window_class)) {
        return;
    }
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hIcon = icon;
    window_class.hIconSm = small_icon;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    window_class.lpszClassName = class_name;
    if (RegisterClassExW(&window_class) == 0) {
        throw LastWin32Failure();
    }
}

}  // namespace rss::win
