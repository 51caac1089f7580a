#pragma once

#include <windows.h>

#include "windows/unique_resource.h"

namespace rss::win {

// GDI objects (fonts, brushes, bitmaps) end with DeleteObject.
template <class Handle>
struct GdiObjectTraits {
    static Handle Invalid() { return nullptr; }
    static void Close(Handle handle) { DeleteObject(handle); }
};
using UniqueFont = UniqueResource<HFONT, GdiObjectTraits<HFONT>>;

// An icon loaded without LR_SHARED belongs to its loader and ends with DestroyIcon.
struct IconTraits {
    static HICON Invalid() { return nullptr; }
    static void Close(HICON icon) { DestroyIcon(icon); }
};
using UniqueIcon = UniqueResource<HICON, IconTraits>;

// The screen's device context, from GetDC(nullptr), goes back with ReleaseDC.
struct ScreenDcTraits {
    static HDC Invalid() { return nullptr; }
    static void Close(HDC dc) { ReleaseDC(nullptr, dc); }
};
using UniqueScreenDc = UniqueResource<HDC, ScreenDcTraits>;

}  // namespace rss::win
