#include "windows/main_window.h"

#include <shellapi.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <string>

#include "automation/failure.h"
#include "windows/com_failure.h"
#include "windows/gdi_font.h"
#include "windows/mouse_pointer.h"
#include "windows/owned_window_procedure.h"
#include "windows/resources/resource.h"
#include "windows/wide_text.h"
#include "windows/window_layout.h"
#include "windows/window_message_loop.h"
#include "windows/window_text.h"

namespace rss::win {

namespace {

constexpr wchar_t kClassName[] = L"RunSqlScriptForm1";
// A fixed tool window: caption and close box only, no taskbar button.
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
constexpr int kClientWidthTwips = 7545;
constexpr int kClientHeightTwips = 2295;

struct Control {
    ControlSpec layout;
    FontWeight weight;
};

constexpr DWORD kButtonStyle = BS_PUSHBUTTON | WS_TABSTOP;

// In z-order, which gives the tab order Browse, Run, Close.
constexpr Control kControls[] = {
    {{L"STATIC", L"Select a file:", SS_RIGHT, 0, MainWindow::kLabel2Id, {5880, 480, 1335, 255}},
     FontWeight::kBold},
    // A long path shows an ellipsis in its middle; the control's text keeps it whole. Centred
    // vertically, in line with the caption of Browse beside it.
    {{L"STATIC",
      L"",
      SS_LEFT | SS_PATHELLIPSIS | SS_NOPREFIX | SS_CENTERIMAGE,
      0,
      MainWindow::kLabel1Id,
      {240, 960, 5415, 375}},
     FontWeight::kRegular},
    {{L"BUTTON", L"Browse", kButtonStyle, 0, MainWindow::kFirstCmdId + 0, {6000, 960, 1215, 375}},
     FontWeight::kRegular},
    {{L"BUTTON", L"Run", kButtonStyle, 0, MainWindow::kFirstCmdId + 1, {4560, 1800, 1215, 375}},
     FontWeight::kRegular},
    {{L"BUTTON", L"Close", kButtonStyle, 0, MainWindow::kFirstCmdId + 2, {6000, 1800, 1215, 375}},
     FontWeight::kRegular},
};

HICON LoadProgramIcon(HINSTANCE instance, int size_metric) {
    const int size = GetSystemMetrics(size_metric);
    // Shared: the class keeps it for the life of the process.
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_RUN_SQL_SCRIPT), IMAGE_ICON, size,
                                         size, LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance) : instance_(instance) {}

MainWindow::~MainWindow() {
    window_.Reset();
}

void MainWindow::ShowModal(MainWindowEvents& events) {
    Show(events);
    RunModalMessageLoop(window_);
}

void MainWindow::Show(MainWindowEvents& events) {
    if (window_) {
        throw Failure(400, u"Form already displayed; can't show modally");
    }
    RegisterOwnedWindowClass(instance_, kClassName, &OwnedWindowProcedure<MainWindow>,
                             LoadProgramIcon(instance_, SM_CXICON), LoadProgramIcon(instance_, SM_CXSMICON));
    const int dpi = ScreenDpi();
    regular_font_ = CreateFormFont(dpi, FontWeight::kRegular);
    bold_font_ = CreateFormFont(dpi, FontWeight::kBold);
    const SIZE size = WindowSizeForClient(TwipsToPixels(kClientWidthTwips, dpi),
                                          TwipsToPixels(kClientHeightTwips, dpi), kStyle, kExStyle);
    // WM_NCCREATE takes the handle into window_.
    if (CreateWindowExW(kExStyle, kClassName, L"Run SQL Script", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        size.cx, size.cy, nullptr, nullptr, instance_, this) == nullptr) {
        throw LastWin32Failure();
    }
    try {
        for (const Control& control : kControls) {
            HFONT font = control.weight == FontWeight::kBold ? bold_font_.Get() : regular_font_.Get();
            HWND created = CreateControl(window_.Get(), instance_, control.layout, dpi, font);
            if (control.layout.id == kLabel1Id) {
                label1_ = created;
            } else if (control.layout.id >= kFirstCmdId && control.layout.id < kFirstCmdId + kCmdCount) {
                cmd_[control.layout.id - kFirstCmdId] = created;
            }
        }
    } catch (...) {
        window_.Reset();
        throw;
    }
    events_ = &events;
    focus_ = cmd_[0];
    // A file dropped on the window stands in for one picked with Browse.
    DragAcceptFiles(window_.Get(), TRUE);
    events.OnLoad();
    ShowWindow(window_.Get(), SW_SHOWNORMAL);
    SetFocus(focus_);
}

void MainWindow::Unload() {
    window_.Reset();
}

void MainWindow::PostClick(std::int16_t index) {
    assert(index >= 0 && index < kCmdCount && "PostClick of a button the window does not have");
    // Posted, the click comes once the modal loop runs, after the window has shown.
    if (!PostMessageW(window_.Get(), WM_COMMAND, MAKEWPARAM(kFirstCmdId + index, BN_CLICKED),
                      reinterpret_cast<LPARAM>(cmd_[index]))) {
        throw LastWin32Failure();
    }
}

Text MainWindow::Label1Caption() const {
    return WindowText(label1_);
}

void MainWindow::SetLabel1Caption(const Text& caption) {
    if (label1_ != nullptr) {
        PutWindowText(label1_, caption);
    }
}

void MainWindow::SetEnabled(bool enabled) {
    HWND window = window_.Get();
    if (window == nullptr) {
        return;
    }
    if (!enabled) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus)) {
            focus_ = focus;
        }
        EnableWindow(window, FALSE);
        return;
    }
    EnableWindow(window, TRUE);
    if (GetActiveWindow() == window && focus_ != nullptr) {
        SetFocus(focus_);
    }
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    HWND window = window_.Get();
    // Disabled while a script runs: what still reaches the window then (a posted click, Alt+F4 on a
    // window that stayed active) does nothing, as it would under a modal dialog.
    const bool takes_input = IsWindowEnabled(window) != FALSE;
    switch (message) {
        case WM_COMMAND:
            if (takes_input) {
                OnCommand(LOWORD(wparam), HIWORD(wparam));
            }
            return 0;
        case WM_DROPFILES:
            if (takes_input) {
                OnDropFiles(reinterpret_cast<HDROP>(wparam));
            }
            DragFinish(reinterpret_cast<HDROP>(wparam));
            return 0;
        case WM_SYSCOMMAND:
            if (!takes_input && (wparam & 0xFFF0) == SC_CLOSE) {
                return 0;
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wparam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(window, focus)) {
                    focus_ = focus;
                }
            } else if (HIWORD(wparam) == 0 && focus_ != nullptr) {
                // Back to the control that had the focus, as a dialog does, not to the frame.
                SetFocus(focus_);
                return 0;
            }
            break;
        case WM_SETCURSOR:
            if (HourglassShown()) {
                ShowHourglassCursor();
                return TRUE;
            }
            break;
        case WM_CLOSE:
            // The close box unloads the window and runs no handler.
            if (takes_input) {
                DestroyWindow(window);
            }
            return 0;
        case WM_NCDESTROY:
            window_.Release();
            events_ = nullptr;
            label1_ = nullptr;
            std::fill(std::begin(cmd_), std::end(cmd_), nullptr);
            focus_ = nullptr;
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void MainWindow::OnCommand(int id, int code) {
    if (code == BN_CLICKED && id >= kFirstCmdId && id < kFirstCmdId + kCmdCount) {
        Click(id - kFirstCmdId);
    } else if (id == IDOK) {
        // Enter: no button is the default, but a focused button is pressed, as in a dialog.
        HWND focus = GetFocus();
        for (int index = 0; index < kCmdCount; ++index) {
            if (cmd_[index] == focus) {
                Click(index);
                return;
            }
        }
    }
}

void MainWindow::OnDropFiles(HDROP drop) {
    // The first file when several come, by its full path.
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    if (length == 0 || events_ == nullptr) {
        return;
    }
    std::wstring path(static_cast<std::size_t>(length) + 1, L'\0');
    path.resize(DragQueryFileW(drop, 0, path.data(), length + 1));
    events_->OnFileDropped(FromWide(path));
}

void MainWindow::Click(int index) {
    if (events_ != nullptr) {
        events_->OnCommandClick(static_cast<std::int16_t>(index));
    }
}

}  // namespace rss::win
