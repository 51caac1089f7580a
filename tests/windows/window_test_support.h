#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/main_window_view.h"
#include "windows/gdi_object.h"
#include "windows/thread_timer.h"

// Helpers for the tests that drive and read windows, of this process or of another (TextOf asks the
// window itself).
namespace rss::win::test {

// A main window's events for a test that only needs the window there.
class NullMainWindowEvents : public MainWindowEvents {
public:
    void OnLoad() override {}
    void OnCommandClick(std::int16_t) override {}
    void OnFileDropped(const Text&) override {}
};

// What a rectangle of twips becomes on this screen, worked out apart from the code under test.
struct PixelBox {
    int left;
    int top;
    int width;
    int height;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

inline int ScreenDpiForTest() {
    const UniqueScreenDc screen(GetDC(nullptr));
    return GetDeviceCaps(screen.Get(), LOGPIXELSX);
}

inline PixelBox FromTwips(int left, int top, int width, int height, int dpi) {
    return {MulDiv(left, dpi, 1440), MulDiv(top, dpi, 1440), MulDiv(width, dpi, 1440),
            MulDiv(height, dpi, 1440)};
}

// A control's rectangle in its parent's client coordinates.
inline PixelBox BoxInParent(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

inline SIZE ClientSize(HWND window) {
    RECT rect;
    GetClientRect(window, &rect);
    return {rect.right, rect.bottom};
}

// Asks the window itself: controls of another process answer WM_GETTEXT, where GetWindowText reads
// only the captions of top-level windows.
inline std::wstring TextOf(HWND window) {
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

inline std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

inline DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}
inline DWORD ExStyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
}

// Runs what is queued, as the program's loop does, with the dialog keyboard interface of `dialog`.
inline void PumpMessages(HWND dialog) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (dialog == nullptr || !IsWindow(dialog) || !IsDialogMessageW(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// A key as the message loop sees it: the message goes to the focused control, through the dialog
// keyboard interface of `dialog`. Alt is marked in lParam for WM_SYSCHAR.
inline void PressKey(HWND dialog, UINT message, WPARAM key) {
    const LPARAM alt = message == WM_SYSCHAR || message == WM_SYSKEYDOWN ? (LPARAM{1} << 29) : 0;
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = message;
    msg.wParam = key;
    msg.lParam = 1 | alt;
    if (!IsDialogMessageW(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Calls `step` from the message loop of whatever modal window is running, every few
// milliseconds, until it returns true. After many calls it calls `give_up` instead, which must end
// the modal loop, so that a fault makes a failure rather than a hang. One at a time.
class LoopDriver {
public:
    LoopDriver(std::function<bool()> step, std::function<void()> give_up) {
        Step() = std::move(step);
        GiveUp() = std::move(give_up);
        Ticks() = 0;
        timer_.Reset(SetTimer(nullptr, 0, 10, &LoopDriver::OnTimer));
    }
    ~LoopDriver() {
        timer_.Reset();
        Step() = nullptr;
        GiveUp() = nullptr;
    }
    LoopDriver(const LoopDriver&) = delete;
    LoopDriver& operator=(const LoopDriver&) = delete;

private:
    static std::function<bool()>& Step() {
        static std::function<bool()> step;
        return step;
    }
    static std::function<void()>& GiveUp() {
        static std::function<void()> give_up;
        return give_up;
    }
    static int& Ticks() {
        static int ticks = 0;
        return ticks;
    }
    // Once done, the timer ticks on doing nothing until the driver goes.
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        if (!Step()) {
            return;
        }
        bool done = false;
        if (++Ticks() > 1000) {
            ADD_FAILURE() << "the modal window did not do what the test waited for";
            GiveUp()();
            done = true;
        } else {
            done = Step()();
        }
        if (done) {
            Step() = nullptr;
        }
    }

    UniqueThreadTimer timer_;
};

}  // namespace rss::win::test
