/*
 * Builds and updates the progress window of a script run. Show makes a hidden popup owner and the
 * window with its controls at the screen DPI. It centres the window on the main window and draws
 * the first progress. Update then redraws only the fields of a RunProgress that differ from
 * shown_, the state last drawn. Stop, Esc and the close box all reach the events' OnStop.
 * WM_NCDESTROY clears window_ and events_, so calls after the window is gone do nothing.
 */
#include "windows/progress_window.h"

#include <commctrl.h>

#include <string>

#include "windows/com_failure.h"
#include "windows/gdi_font.h"
#include "windows/owned_window_procedure.h"
#include "windows/wide_text.h"
#include "windows/window_layout.h"
#include "windows/window_text.h"

namespace rss::win {

namespace {

constexpr wchar_t kClassName[] = L"RunSqlScriptProgress";
// A fixed window with a close box; no minimise or maximise box, no taskbar button of its own.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kClientWidthTwips = 5400;
constexpr int kClientHeightTwips = 2040;

constexpr ControlSpec kControls[] = {
    {L"STATIC",
     L"",
     SS_LEFT | SS_PATHELLIPSIS | SS_NOPREFIX,
     0,
     ProgressWindow::kNameId,
     {240, 180, 4920, 255}},
    {PROGRESS_CLASSW, L"", 0, 0, ProgressWindow::kBarId, {240, 555, 4920, 255}},
    {L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 0, ProgressWindow::kStatementId, {240, 930, 2355, 255}},
    {L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 0, ProgressWindow::kFailuresId, {2640, 930, 1455, 255}},
    {L"STATIC", L"", SS_RIGHT | SS_NOPREFIX, 0, ProgressWindow::kTimeId, {4140, 930, 1020, 255}},
    {L"BUTTON", L"Stop", BS_PUSHBUTTON | WS_TABSTOP, 0, ProgressWindow::kStopId, {3945, 1425, 1215, 375}},
};

// Widens the ASCII digits of a count one character at a time into Text.
Text Digits(std::size_t number) {
    const std::string digits = std::to_string(number);
    return Text(digits.begin(), digits.end());
}

// 0:05, 12:34, 1:02:03.
Text Duration(std::chrono::seconds elapsed) {
    const auto total = static_cast<std::size_t>(elapsed.count() < 0 ? 0 : elapsed.count());
    // Example: 3723 seconds gives hours 1, minutes 62 % 60 = 2 and seconds 3, so "1:02:03". 65
    // seconds gives "1:05", with the minutes unpadded.
    const std::size_t hours = total / 3600;
    const std::size_t minutes = total / 60 % 60;
    const std::size_t seconds = total % 60;
    const auto two = [](std::size_t n) { return (n < 10 ? u"0" : u"") + Digits(n); };
    return (hours > 0 ? Digits(hours) + u":" + two(minutes) : Digits(minutes)) + u":" + two(seconds);
}

}  // namespace

ProgressWindow::ProgressWindow(HINSTANCE instance, std::function<HWND()> main_window)
    : instance_(instance), main_window_(std::move(main_window)) {}

ProgressWindow::~ProgressWindow() {
    Close();
}

void ProgressWindow::Show(const RunProgress& progress, ProgressWindowEvents& events) {
    // Any earlier window and owner go first, so Show can be called again for a new run.
    Close();
    RegisterOwnedWindowClass(instance_, kClassName, &OwnedWindowProcedure<ProgressWindow>);
    // As an owned window, the progress window gets no taskbar button. Close destroys this owner
    // after the window.
    owner_.Reset(
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance_, nullptr));
    if (!owner_) {
        throw LastWin32Failure();
    }
    const int dpi = ScreenDpi();
    font_ = CreateFormFont(dpi, FontWeight::kRegular);
    const std::wstring title = ToWide(u"Running " + progress.script_name);
    // WM_NCCREATE takes the handle into window_.
    if (CreateWindowExW(kExStyle, kClassName, title.c_str(), kStyle, 0, 0, 0, 0, owner_.Get(), nullptr,
                        instance_, this) == nullptr) {
        throw LastWin32Failure();
    }
    try {
        for (const ControlSpec& layout : kControls) {
            CreateControl(window_.Get(), instance_, layout, dpi, font_.Get());
        }
    } catch (...) {
        // A partly built window is destroyed together with its owner before the failure goes on.
        Close();
        throw;
    }
    // The bar runs from 0 to 1000, the range of RunProgress::permille.
    SendDlgItemMessageW(window_.Get(), kBarId, PBM_SETRANGE32, 0, 1000);
    PlaceCentredOn(window_.Get(), main_window_(), TwipsToPixels(kClientWidthTwips, dpi),
                   TwipsToPixels(kClientHeightTwips, dpi));
    events_ = &events;
    PutWindowText(GetDlgItem(window_.Get(), kNameId), progress.script_name);
    PutWindowText(GetDlgItem(window_.Get(), kFailuresId), u"Failures: " + Digits(progress.failures));
    PutWindowText(GetDlgItem(window_.Get(), kTimeId), Duration(progress.elapsed));
    shown_ = progress;
    shown_.statement = 0;
    // -1 differs from any permille, so the first Update always sets the bar position.
    shown_.permille = -1;
    Update(progress);
    ShowWindow(window_.Get(), SW_SHOWNORMAL);
    // Foreground and focus on Stop let Esc and Enter reach it through IsDialogMessage.
    SetForegroundWindow(window_.Get());
    SetFocus(GetDlgItem(window_.Get(), kStopId));
}

void ProgressWindow::Update(const RunProgress& progress) {
    HWND window = window_.Get();
    if (window == nullptr) {
        return;
    }
    if (progress.permille != shown_.permille) {
        // Example: a permille of 250 puts the bar a quarter of the way along.
        SendDlgItemMessageW(window, kBarId, PBM_SETPOS, static_cast<WPARAM>(progress.permille), 0);
    }
    // The line also changes when stopping turns on, switching to the "Stopping after" wording.
    if (progress.statement != shown_.statement || progress.stopping != shown_.stopping) {
        PutWindowText(
            GetDlgItem(window, kStatementId),
            (progress.stopping ? u"Stopping after statement " : u"Statement ") + Digits(progress.statement));
    }
    if (progress.failures != shown_.failures) {
        PutWindowText(GetDlgItem(window, kFailuresId), u"Failures: " + Digits(progress.failures));
    }
    if (progress.elapsed != shown_.elapsed) {
        PutWindowText(GetDlgItem(window, kTimeId), Duration(progress.elapsed));
    }
    // Stop is disabled only when stopping first turns on, and this window never enables it again.
    if (progress.stopping && !shown_.stopping) {
        EnableWindow(GetDlgItem(window, kStopId), FALSE);
    }
    shown_ = progress;
}

void ProgressWindow::Close() {
    // events_ is cleared first, so no message sent during destruction reaches the events.
    events_ = nullptr;
    window_.Reset();
    owner_.Reset();
}

bool ProgressWindow::TakesDialogMessage(MSG& message) {
    // Once the window is gone this is false, and the thread's loop dispatches every message
    // itself.
    return window_ && IsDialogMessageW(window_.Get(), &message);
}

void ProgressWindow::Stop() {
    if (events_ != nullptr) {
        events_->OnStop();
    }
}

LRESULT ProgressWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    HWND window = window_.Get();
    switch (message) {
        case WM_COMMAND:
            // The button, and Esc through the dialog keyboard interface.
            if (LOWORD(wparam) == kStopId) {
                Stop();
            }
            return 0;
        case WM_CLOSE:
            // The close box, the window menu and Alt+F4 stop the run; the window stays until it ends.
            Stop();
            return 0;
        case WM_NCDESTROY:
            // The window is already being destroyed, so the handle is only let go, not destroyed
            // again.
            window_.Release();
            events_ = nullptr;
            // With the pointer cleared, OwnedWindowProcedure sends any later message for this
            // handle to DefWindowProc.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace rss::win
