/*
 * Win32 helpers that work another process's windows from outside: waiting by polling, finding a
 * process's visible top-level windows and their controls, reading text and class, and sending
 * input as posted messages, real mouse events or a dropped file. Windows are found with TopWindows
 * or WaitForTopWindow, then their controls are reached with Children, ChildById or ChildByText.
 * ReadMessageBox gathers a box's title, text, visible buttons and icon; the icon is identified by
 * drawing each standard icon on the screen and comparing pixels. WaitUntil is the single polling
 * loop all waits share, re-checking every 20 ms.
 */
#include "desktop.h"

#include <shlobj.h>

#include <cstring>
#include <thread>

#include "output.h"
#include "windows/gdi_object.h"

namespace drive {

// The condition is checked before the deadline, so one that already holds returns true even with a
// zero timeout, and it gets one last check after the sleep that passes the deadline.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

namespace {

struct TopWindowQuery {
    DWORD process_id;
    const wchar_t* class_name;
    const wchar_t* title;
    std::vector<HWND> found;
};

// Returning TRUE keeps EnumWindows going, so every match is collected, not just the first; class
// and title are compared only when given.
BOOL CALLBACK CollectTopWindow(HWND window, LPARAM context) {
    auto& query = *reinterpret_cast<TopWindowQuery*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != query.process_id || !IsWindowVisible(window)) {
        return TRUE;
    }
    if (query.class_name != nullptr && ClassName(window) != query.class_name) {
        return TRUE;
    }
    if (query.title != nullptr && WindowText(window) != query.title) {
        return TRUE;
    }
    query.found.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM context) {
    reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> TopWindows(DWORD process_id, const wchar_t* class_name, const wchar_t* title) {
    TopWindowQuery query{process_id, class_name, title, {}};
    EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND WaitForTopWindow(DWORD process_id,
                      const wchar_t* class_name,
                      const wchar_t* title,
                      std::chrono::milliseconds timeout) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            const auto windows = TopWindows(process_id, class_name, title);
            // Only a single match counts: two windows with the same class and title keep the wait
            // going, and null comes back if that lasts to the timeout.
            found = windows.size() == 1 ? windows.front() : nullptr;
            return found != nullptr;
        },
        timeout);
    return found;
}

std::wstring DescribeWindows(DWORD process_id) {
    std::wstring description = L"windows shown:";
    for (HWND window : TopWindows(process_id)) {
        description += L" [" + ClassName(window) + L" \"" + WindowText(window) + L"\"";
        if (IsMessageBox(window)) {
            description += L" \"" + OneLine(WindowText(ChildById(window, 0xFFFF))) + L"\"";
        }
        description += L"]";
    }
    return description;
}

bool IsMessageBox(HWND window) {
    return ClassName(window) == L"#32770" && ChildById(window, 0xFFFF) != nullptr;
}

std::wstring WindowText(HWND window) {
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    // One extra character leaves room for the null WM_GETTEXT writes; the string is then cut to
    // the count copied, e.g. length 5 gives a buffer of 6 cut back to 5.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, static_cast<std::size_t>(length));
}

HWND ChildById(HWND parent, int id) {
    return GetDlgItem(parent, id);
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> all;
    // EnumChildWindows visits all descendants, such as a combo box's edit, so only those whose
    // parent is `parent` are kept.
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> direct;
    for (HWND child : all) {
        if (GetParent(child) == parent) {
            direct.push_back(child);
        }
    }
    return direct;
}

HWND ChildByText(HWND parent, const std::wstring& text) {
    for (HWND child : Children(parent)) {
        if (WindowText(child) == text) {
            return child;
        }
    }
    return nullptr;
}

RECT RectInParentClient(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // A RECT's two corners are two POINTs, mapped together from screen to the parent's client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE ClientSize(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void Click(HWND button) {
    PostMessageW(button, BM_CLICK, 0, 0);
}

void MouseClickAt(POINT screen_point) {
    // Absolute input over the virtual desktop runs from 0 to 65535; with a 1920-pixel-wide
    // desktop, width is 1919, so x 1919 maps to 65535 and x 0 to 0.
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1;
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1;
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(screen_point.x, 65535, width);
        input.mi.dy = MulDiv(screen_point.y, 65535, height);
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    }
    // Move, press and release all carry the same point and go in one SendInput call, which inserts
    // them in a row.
    inputs[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
}

void DropFile(HANDLE process, HWND window, const std::wstring& path) {
    std::string block(sizeof(DROPFILES), '\0');
    DROPFILES header{};
    // pFiles is the offset of the file list, which starts right after the header; fWide marks it
    // as UTF-16.
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(block.data(), &header, sizeof header);
    // The path ends in one null and the list in a second, which the list's size includes.
    const std::wstring list = path + std::wstring(2, L'\0');
    block.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(wchar_t));
    // Fixed memory of that process stands for a global memory handle there, as GMEM_FIXED memory does.
    void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote != nullptr && WriteProcessMemory(process, remote, block.data(), block.size(), nullptr)) {
        PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
    }
}

POINT CentreOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT CloseBoxOf(HWND window) {
    TITLEBARINFOEX info{};
    info.cbSize = sizeof info;
    SendMessageW(window, WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&info));
    // Index 5 of rgrect is the close button; an empty rectangle, as when the window did not fill
    // the structure, falls back to computing the place.
    const RECT& box = info.rgrect[5];
    if (box.right > box.left) {
        return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    // Where the system draws it: the caption's right end, inside the frame.
    RECT rect{};
    GetWindowRect(window, &rect);
    const bool tool = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    const int caption = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
    const int frame = GetSystemMetrics(SM_CXFIXEDFRAME);
    // For a window with right 800 and top 100, frame 3 and caption 23, the point is (786, 114).
    return POINT{rect.right - frame - caption / 2, rect.top + frame + caption / 2};
}

void SetText(HWND control, const std::wstring& text) {
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

HWND FocusedWindow(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // Focus is kept per thread, so the GUI thread that owns the window is asked; null when that
    // query fails.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) {
        return nullptr;
    }
    return info.hwndFocus;
}

void PressKey(HWND window, UINT virtual_key, wchar_t character) {
    HWND target = FocusedWindow(window);
    PressKeyOn(target != nullptr ? target : window, virtual_key, character);
}

void PressKeyOn(HWND target, UINT virtual_key, wchar_t character) {
    const UINT scan = MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC);
    // Repeat count 1 in the low bits, scan code from bit 16; the key-up adds bit 30 (key was down)
    // and bit 31 (being released).
    const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
    const LPARAM up = down | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    PostMessageW(target, WM_KEYDOWN, virtual_key, down);
    if (character != 0) {
        // The character goes between key-down and key-up, in the order typing produces them, and
        // only when one is given.
        PostMessageW(target, WM_CHAR, character, down);
    }
    PostMessageW(target, WM_KEYUP, virtual_key, up);
}

namespace {

std::vector<COLORREF> ScreenPixels(HDC screen, int left, int top, int width, int height) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are read top to bottom, left to right; two reads of the same size compare pixel
            // for pixel.
            pixels.push_back(GetPixel(screen, left + x, top + y));
        }
    }
    return pixels;
}

}  // namespace

// Icon handles do not compare across processes (each process loads its own copy of a system icon),
// so the pixels are compared: each standard icon is drawn on the shown icon's background in a free
// corner of the screen and read back.
BoxIcon StandardIconShown(HWND icon_control) {
    const struct {
        LPCWSTR id;
        BoxIcon icon;
    } kIcons[] = {{IDI_INFORMATION, BoxIcon::kInformation},
                  {IDI_QUESTION, BoxIcon::kQuestion},
                  {IDI_WARNING, BoxIcon::kWarning},
                  {IDI_ERROR, BoxIcon::kError}};
    RECT rect{};
    GetWindowRect(icon_control, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return BoxIcon::kUnknown;
    }
    const rss::win::UniqueScreenDc screen(GetDC(nullptr));
    // The free corner is the bottom-right of the primary screen, the icon's size: a 32 by 32 icon
    // on 1920 by 1080 takes (1888, 1048) to (1920, 1080).
    const int free_left = GetSystemMetrics(SM_CXSCREEN) - width;
    const int free_top = GetSystemMetrics(SM_CYSCREEN) - height;
    const RECT corner{free_left, free_top, free_left + width, free_top + height};
    BoxIcon found = BoxIcon::kUnknown;
    // The control may still be on its way to the screen: look again until one icon matches.
    WaitUntil(
        [&] {
            const std::vector<COLORREF> shown =
                ScreenPixels(screen.Get(), rect.left, rect.top, width, height);
            for (const auto& candidate : kIcons) {
                SetDCBrushColor(screen.Get(), shown.front());  // a corner, where icons are transparent
                // The corner is filled with the shown icon's background, so the candidate's
                // transparent pixels come out the same as the shown ones.
                FillRect(screen.Get(), &corner, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
                DrawIconEx(screen.Get(), free_left, free_top, LoadIconW(nullptr, candidate.id), width, height,
                           0, nullptr, DI_NORMAL);
                // Every pixel must match; the candidates are tried in order and the first match
                // wins.
                if (ScreenPixels(screen.Get(), free_left, free_top, width, height) == shown) {
                    found = candidate.icon;
                    return true;
                }
            }
            return false;
        },
        10s);
    // kUnknown when no candidate matched within 10 seconds.
    return found;
}

namespace {

BoxIcon IconOf(HWND box) {
    for (HWND child : Children(box)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        // The first visible static icon control that holds an icon decides; a box without one
        // gives kNone.
        if (ClassName(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
            SendMessageW(child, STM_GETICON, 0, 0) != 0) {
            return StandardIconShown(child);
        }
    }
    return BoxIcon::kNone;
}

}  // namespace

MessageBoxContent ReadMessageBox(HWND box) {
    MessageBoxContent content;
    content.window = box;
    content.title = WindowText(box);
    content.text = WindowText(ChildById(box, 0xFFFF));
    for (HWND child : Children(box)) {
        // Only visible buttons are listed, in the order Children gives.
        if (ClassName(child) == L"Button" && IsWindowVisible(child)) {
            content.buttons.push_back(WindowText(child));
        }
    }
    content.icon = IconOf(box);
    return content;
}

void Answer(HWND box, int button_id) {
    Click(ChildById(box, button_id));
}

HWND FileNameBox(HWND file_dialog) {
    constexpr int kFileNameCombo = 0x047C;  // cmb13 of the Explorer-style dialog
    constexpr int kFileNameEdit = 0x0480;   // edt1 of the old-style dialog
    HWND combo = ChildById(file_dialog, kFileNameCombo);
    if (combo == nullptr) {
        return ChildById(file_dialog, kFileNameEdit);
    }
    // Typed names go to the combo's edit child; the combo itself is used when it has none.
    HWND inner_edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
    return inner_edit != nullptr ? inner_edit : combo;
}

}  // namespace drive
