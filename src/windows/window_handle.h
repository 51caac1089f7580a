#pragma once

#include <windows.h>

#include "windows/unique_resource.h"

namespace rss::win {

// A top-level window that its object created. The object releases the handle at WM_NCDESTROY, so a
// window that the user or the system destroyed is not destroyed twice.
struct WindowTraits {
    static HWND Invalid() { return nullptr; }
    static void Close(HWND window) { DestroyWindow(window); }
};

using UniqueWindow = UniqueResource<HWND, WindowTraits>;

}  // namespace rss::win
