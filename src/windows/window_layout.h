#pragma once

#include <windows.h>

namespace rss::win {

// A rectangle in twips (1/1440 inch) within a client area, as window layouts are given.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

// The screen's logical DPI; the manifest makes the process DPI aware, so this is the real one.
int ScreenDpi();

int TwipsToPixels(int twips, int dpi);
RECT PixelRect(const TwipsRect& twips, int dpi);

// The outer size of a window of `style` and `ex_style` (no menu) whose client area has the given
// size in pixels.
SIZE WindowSizeForClient(int client_width, int client_height, DWORD style, DWORD ex_style);

// Sizes `window` to a client area of the given pixels and centres it on `around`, or on the screen
// when that is null, within the work area so that its title bar stays in reach.
void PlaceCentredOn(HWND window, HWND around, int client_width, int client_height);
// The same around the window's owner.
void PlaceCentredOnOwner(HWND window, int client_width, int client_height);

// One child control of a layout. The order of a table of these is the z-order and so the tab order.
struct ControlSpec {
    const wchar_t* window_class;
    const wchar_t* text;
    DWORD style;  // WS_CHILD | WS_VISIBLE are added.
    DWORD ex_style;
    int id;
    TwipsRect twips;
};

// Creates the control at its place for `dpi` with `font`; raises the system's failure when the
// control cannot be created.
HWND CreateControl(HWND parent, HINSTANCE instance, const ControlSpec& layout, int dpi, HFONT font);

}  // namespace rss::win
