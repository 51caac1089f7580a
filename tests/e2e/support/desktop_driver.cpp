/*
 * Drives another process's windows from outside through Win32: it finds its visible top-level
 * windows and their children, reads their text, class, placement and focus, and posts clicks, keys
 * and text to them. Waits poll through WaitUntil, because windows appear only after the other
 * program gets to them. ReadMessageBox and IconOf combine child enumeration with class, style and
 * text reads to describe a message box, and PickFile answers an open-file dialog. Clicks and keys
 * are posted rather than sent, so callers return at once and must wait for the effect.
 */
#include "desktop_driver.h"

#include <thread>

namespace e2e {

// The condition is checked before the deadline, so it runs at least once even with a zero timeout,
// and a condition that is already true returns without sleeping. After that it polls every 20 ms.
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

// Passed through the LPARAM of EnumWindows: the filters and the windows that pass them. A null
// class_name or title leaves that filter out.
struct TopWindowQuery {
    DWORD process_id;
    const wchar_t* class_name;
    const wchar_t* title;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopWindow(HWND window, LPARAM context) {
    auto& query = *reinterpret_cast<TopWindowQuery*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Windows of other processes and hidden windows are dropped before any class or text is read.
    // TRUE is always returned, so every top-level window is visited.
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

// EnumChildWindows visits every descendant, not only direct children; Children narrows the list
// afterwards.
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

HWND WaitForTopWindow(DWORD process_id, const wchar_t* class_name, const wchar_t* title,
                      std::chrono::milliseconds timeout) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            const auto windows = TopWindows(process_id, class_name, title);
            // Only a single match counts. While two windows match, the wait goes on, and a timeout
            // returns null.
            found = windows.size() == 1 ? windows.front() : nullptr;
            return found != nullptr;
        },
        timeout);
    return found;
}

std::wstring WindowText(HWND window) {
    // The reported length leaves out the terminator, so one more character is allocated. The
    // string is then cut to the count WM_GETTEXT says it copied, which can be shorter.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    // A failed call returns 0 and gives an empty string; longer class names are cut to 255
    // characters.
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, static_cast<std::size_t>(length));
}

HWND ChildById(HWND parent, int id) { return GetDlgItem(parent, id); }

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> all;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> direct;
    for (HWND child : all) {
        // Keeps only children whose parent is `parent`, which drops grandchildren such as the edit
        // inside a combo box.
        if (GetParent(child) == parent) {
            direct.push_back(child);
        }
    }
    return direct;
}

// Returns the first direct child, in enumeration order, whose text matches exactly, or null when
// none does.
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
    // The RECT is mapped as two POINTs, turning screen coordinates into the parent's client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE ClientSize(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// The click is posted, so Click returns even when the click opens a modal dialog in the other
// program.
void Click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

void SetText(HWND control, const std::wstring& text) {
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

HWND FocusedWindow(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // Focus belongs to the GUI thread that owns the window; when that thread's info cannot be
    // read, the result is null.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) {
        return nullptr;
    }
    return info.hwndFocus;
}

void PressKey(HWND window, UINT virtual_key, wchar_t character) {
    HWND target = FocusedWindow(window);
    if (target == nullptr) {
        target = window;
    }
    const UINT scan = MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC);
    // Keystroke lParam: a repeat count of 1 in the low bits and the scan code from bit 16. Key-up
    // adds bit 30 (the key was down) and bit 31 (it is being released).
    const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
    const LPARAM up = down | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    PostMessageW(target, WM_KEYDOWN, virtual_key, down);
    // WM_CHAR is posted only for a nonzero character, so keys such as arrows get only down and up.
    if (character != 0) {
        PostMessageW(target, WM_CHAR, character, down);
    }
    PostMessageW(target, WM_KEYUP, virtual_key, up);
}

namespace {

// The standard icons of a message box are shared resources: the handle a box shows is the one any
// process gets for the same system icon.
BoxIcon IconOf(HWND box) {
    // The icon control is the last visible Static child with the SS_ICON style; a box without one
    // gives None.
    HWND icon_control = nullptr;
    for (HWND child : Children(box)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (ClassName(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child)) {
            icon_control = child;
        }
    }
    if (icon_control == nullptr) {
        return BoxIcon::None;
    }
    const auto shown = reinterpret_cast<HICON>(SendMessageW(icon_control, STM_GETICON, 0, 0));
    if (shown == nullptr) {
        return BoxIcon::None;
    }
    const struct {
        LPCWSTR id;
        BoxIcon icon;
    } kIcons[] = {{IDI_INFORMATION, BoxIcon::Information},
                  {IDI_QUESTION, BoxIcon::Question},
                  {IDI_WARNING, BoxIcon::Warning},
                  {IDI_ERROR, BoxIcon::Error}};
    // The shown handle is compared with the handle of each standard system icon; any other icon
    // gives Unknown.
    for (const auto& candidate : kIcons) {
        if (LoadIconW(nullptr, candidate.id) == shown) {
            return candidate.icon;
        }
    }
    return BoxIcon::Unknown;
}

}  // namespace

MessageBoxContent ReadMessageBox(HWND box) {
    MessageBoxContent content;
    content.window = box;
    content.title = WindowText(box);
    // The box's message text is read from its child with id 0xFFFF.
    content.text = WindowText(ChildById(box, 0xFFFF));
    for (HWND child : Children(box)) {
        // Visible Button children become the button captions, in enumeration order.
        if (ClassName(child) == L"Button" && IsWindowVisible(child)) {
            content.buttons.push_back(WindowText(child));
        }
    }
    content.icon = IconOf(box);
    return content;
}

void Answer(HWND box, int button_id) { Click(ChildById(box, button_id)); }

void PickFile(HWND file_dialog, const std::wstring& path) {
    constexpr int kFileNameCombo = 0x047C;  // cmb13 of the Explorer-style dialog
    constexpr int kFileNameEdit = 0x0480;   // edt1 of the old-style dialog
    // The Explorer-style dialog keeps its file name in the Edit inside a combo box; without that
    // combo, the old-style edit is used.
    HWND name_box = ChildById(file_dialog, kFileNameCombo);
    if (name_box != nullptr) {
        HWND inner_edit = FindWindowExW(name_box, nullptr, L"Edit", nullptr);
        if (inner_edit != nullptr) {
            name_box = inner_edit;
        }
    } else {
        name_box = ChildById(file_dialog, kFileNameEdit);
    }
    SetText(name_box, path);
    // The path is set before OK is posted, so the dialog reads the name when it handles the click.
    Click(ChildById(file_dialog, IDOK));
}

}  // namespace e2e
