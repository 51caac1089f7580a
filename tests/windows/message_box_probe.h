#pragma once

// Reading a message box from outside it, as a user sees it: its text, title, buttons and icon. Works
// for boxes of this process and of another one.
#include <windows.h>

#include <string>
#include <vector>

#include "window_test_support.h"
#include "windows/gdi_object.h"

namespace rss::win::test {

// A named function, not a lambda: a callback of Windows is CALLBACK (stdcall on 32-bit Windows).
inline BOOL CALLBACK CollectChild(HWND child, LPARAM children) {
    reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
    return TRUE;
}

inline std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

inline std::vector<COLORREF> ScreenPixels(HDC screen, int left, int top, int width, int height) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(GetPixel(screen, left + x, top + y));
        }
    }
    return pixels;
}

// Which standard icon an icon control shows: "information", "question", "warning", "error" or
// "none". Icon handles do not compare across processes everywhere, so this compares pixels: each
// standard icon is drawn on the same background in a free corner of the screen and read back.
inline std::wstring StandardIconShown(HWND control) {
    const struct {
        const wchar_t* name;
        LPCWSTR id;
    } icons[] = {{L"information", IDI_INFORMATION},
                 {L"question", IDI_QUESTION},
                 {L"warning", IDI_WARNING},
                 {L"error", IDI_ERROR}};
    RECT rect{};
    GetWindowRect(control, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const UniqueScreenDc screen(GetDC(nullptr));
    const int free_left = GetSystemMetrics(SM_CXSCREEN) - width;
    const int free_top = GetSystemMetrics(SM_CYSCREEN) - height;
    const RECT corner{free_left, free_top, free_left + width, free_top + height};
    // The control may still be on its way to the screen: look again until one icon matches.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const std::vector<COLORREF> shown = ScreenPixels(screen.Get(), rect.left, rect.top, width, height);
        for (const auto& icon : icons) {
            SetDCBrushColor(screen.Get(), shown.front());  // a corner, where icons are transparent
            FillRect(screen.Get(), &corner, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
            DrawIconEx(screen.Get(), free_left, free_top, LoadIconW(nullptr, icon.id), width, height, 0,
                       nullptr, DI_NORMAL);
            if (ScreenPixels(screen.Get(), free_left, free_top, width, height) == shown) {
                return icon.name;
            }
        }
        Sleep(50);
    }
    return L"none";
}

// What a message box shows.
struct MessageBoxSeen {
    std::wstring title;
    std::wstring text;
    std::vector<int> buttons;  // control ids of the visible buttons, in window order
    int default_button = 0;
    std::wstring icon = L"none";
    HWND owner = nullptr;
};

inline MessageBoxSeen ReadMessageBox(HWND box) {
    MessageBoxSeen seen;
    wchar_t title[256] = {};
    GetWindowTextW(box, title, 256);
    seen.title = title;
    seen.text = TextOf(GetDlgItem(box, 0xFFFF));
    seen.owner = GetWindow(box, GW_OWNER);
    for (HWND child : ChildrenOf(box)) {
        const std::wstring kind = ClassOf(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (kind == L"Button" && IsWindowVisible(child)) {
            seen.buttons.push_back(GetDlgCtrlID(child));
            if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                seen.default_button = GetDlgCtrlID(child);
            }
        } else if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
                   SendMessageW(child, STM_GETICON, 0, 0) != 0) {
            seen.icon = StandardIconShown(child);
        }
    }
    return seen;
}

}  // namespace rss::win::test
