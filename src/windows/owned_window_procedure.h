#pragma once

#include <windows.h>

namespace rss::win {

// The window procedure of a window that an object of `Owner` makes: CreateWindowEx's last argument is
// the object, kept in GWLP_USERDATA from WM_NCCREATE on, when Owner::Adopt takes the handle; every
// message goes to Owner::HandleMessage. No exception crosses into the system: the handlers report their
// own failures through the program's guard.
template <class Owner>
LRESULT CALLBACK OwnedWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Owner* owner = nullptr;
    if (message == WM_NCCREATE) {
        owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        owner->Adopt(window);
    } else {
        owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (owner == nullptr) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    try {
        return owner->HandleMessage(message, wparam, lparam);
    } catch (...) {
        return 0;
    }
}

// Registers, once per process, a window class of the dialog colour with the arrow cursor for windows
// of `Owner`, whose icons (null for none) the class keeps. Raises the system's failure when it cannot.
void RegisterOwnedWindowClass(HINSTANCE instance,
                              const wchar_t* class_name,
                              WNDPROC procedure,
                              HICON icon = nullptr,
                              HICON small_icon = nullptr);

}  // namespace rss::win
