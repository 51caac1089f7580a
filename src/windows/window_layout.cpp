/*
 * Turns twips layouts into pixels for the screen's DPI and creates child controls at those places
 * with a shared font. It also sizes a top-level window and centres it within its monitor's work
 * area.
 */
#include "windows/window_layout.h"

#include <algorithm>

#include "windows/com_failure.h"
#include "windows/gdi_object.h"

namespace rss::win {

int ScreenDpi() {
    const UniqueScreenDc screen(GetDC(nullptr));
    if (!screen) {
        // Without a screen DC, the default of 96 DPI is assumed.
        return USER_DEFAULT_SCREEN_DPI;
    }
    return GetDeviceCaps(screen.Get(), LOGPIXELSX);
}

int TwipsToPixels(int twips, int dpi) {
    // MulDiv rounds and uses a 64-bit product; at 96 DPI, 1440 twips make 96 pixels and 300 make
    // 20.
    return MulDiv(twips, dpi, 1440);
}

RECT PixelRect(const TwipsRect& twips, int dpi) {
    const int left = TwipsToPixels(twips.left, dpi);
    const int top = TwipsToPixels(twips.top, dpi);
    // Width and height are converted on their own, so the size does not vary with the rounding of
    // left and top.
    return RECT{left, top, left + TwipsToPixels(twips.width, dpi), top + TwipsToPixels(twips.height, dpi)};
}

SIZE WindowSizeForClient(int client_width, int client_height, DWORD style, DWORD ex_style) {
    RECT frame{0, 0, client_width, client_height};
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

HWND CreateControl(HWND parent, HINSTANCE instance, const ControlSpec& layout, int dpi, HFONT font) {
    const RECT place = PixelRect(layout.twips, dpi);
    HWND control = CreateWindowExW(
        layout.ex_style, layout.window_class, layout.text, WS_CHILD | WS_VISIBLE | layout.style, place.left,
        place.top, place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout.id)), instance, nullptr);
    if (control == nullptr) {
        throw LastWin32Failure();
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void PlaceCentredOn(HWND window, HWND around_window, int client_width, int client_height) {
    const SIZE size = WindowSizeForClient(client_width, client_height,
                                          static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                                          static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(
        MonitorFromWindow(around_window != nullptr ? around_window : window, MONITOR_DEFAULTTOPRIMARY),
        &monitor);
    const RECT& work = monitor.rcWork;
    RECT around = work;
    // A minimised window's rectangle is not where it appears, so the work area is used instead.
    if (around_window != nullptr && !IsIconic(around_window)) {
        GetWindowRect(around_window, &around);
    }
    // The upper bound never falls below the lower, so a window wider than the work area goes to
    // the work area's left edge: a work area of 0..1000 and a width of 1200 give left 0.
    const int left = std::clamp(around.left + (around.right - around.left - size.cx) / 2, work.left,
                                std::max(work.left, work.right - size.cx));
    const int top = std::clamp(around.top + (around.bottom - around.top - size.cy) / 2, work.top,
                               std::max(work.top, work.bottom - size.cy));
    SetWindowPos(window, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceCentredOnOwner(HWND window, int client_width, int client_height) {
    // GetWindow gives null for a window with no owner, which then centres on its own monitor's
    // work area.
    PlaceCentredOn(window, GetWindow(window, GW_OWNER), client_width, client_height);
}

}  // namespace rss::win
