#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Drives another process's windows from outside, as a user would, through the Win32 API alone.
namespace drive {

using namespace std::chrono_literals;

// Polls `condition` until it holds or `timeout` passes; true when it held.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 30s);

// The visible top-level windows of one process, optionally of one class ("#32770" for dialogs and
// message boxes) and with one exact title.
std::vector<HWND> TopWindows(DWORD process_id,
                             const wchar_t* class_name = nullptr,
                             const wchar_t* title = nullptr);
// Waits for exactly such a window to appear; null after the timeout.
HWND WaitForTopWindow(DWORD process_id,
                      const wchar_t* class_name,
                      const wchar_t* title,
                      std::chrono::milliseconds timeout = 30s);
// The process's visible top windows with their class, title and, for message boxes, text (on one
// line): for the message of a step that did not find the window it waited for.
std::wstring DescribeWindows(DWORD process_id);
// A message box: a dialog holding the text control 0xFFFF.
bool IsMessageBox(HWND window);

std::wstring WindowText(HWND window);  // WM_GETTEXT, which works across processes
std::wstring ClassName(HWND window);
HWND ChildById(HWND parent, int id);
// Direct children in z-order, which for dialogs is the tab order.
std::vector<HWND> Children(HWND parent);
HWND ChildByText(HWND parent, const std::wstring& text);

// A control's rectangle in its parent's client coordinates; a window's client size.
RECT RectInParentClient(HWND control);
SIZE ClientSize(HWND window);

// Presses a button without waiting for what it opens (a modal window would block a sent message).
void Click(HWND button);
// A real click of the left mouse button at a point of the screen, as the user's mouse makes one: it
// goes to whatever window is there, as the system routes input.
void MouseClickAt(POINT screen_point);
// A file dropped on `window` of `process`, as the system hands it over when a user drops one: a
// WM_DROPFILES whose DROPFILES block stands in the memory of the window's process.
void DropFile(HANDLE process, HWND window, const std::wstring& path);
// The middle of a window or control on the screen.
POINT CentreOf(HWND window);
// The close box of a window with a caption, on the screen.
POINT CloseBoxOf(HWND window);
void SetText(HWND control, const std::wstring& text);
// The window that has the keyboard focus in the thread that owns `window`.
HWND FocusedWindow(HWND window);
// Sends a key press to the focused control of `window`'s thread (WM_KEYDOWN/WM_CHAR/WM_KEYUP).
void PressKey(HWND window, UINT virtual_key, wchar_t character = 0);
// The same, posted to `control` whether or not it has the focus; the dialog's message loop sees it as
// typed there.
void PressKeyOn(HWND control, UINT virtual_key, wchar_t character = 0);

enum class BoxIcon { kNone, kInformation, kQuestion, kWarning, kError, kUnknown };

struct MessageBoxContent {
    std::wstring title;
    std::wstring text;
    std::vector<std::wstring> buttons;  // in tab order, e.g. {L"OK"} or {L"&Yes", L"&No"}
    BoxIcon icon = BoxIcon::kUnknown;
    HWND window = nullptr;
};
MessageBoxContent ReadMessageBox(HWND box);
// Which standard icon an icon control shows (compared by pixels on the screen).
BoxIcon StandardIconShown(HWND icon_control);
// Presses the box's button with that control id (IDOK, IDYES, IDNO).
void Answer(HWND box, int button_id);

// The box of an open-file dialog that takes the file's name.
HWND FileNameBox(HWND file_dialog);

}  // namespace drive
