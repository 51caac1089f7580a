#pragma once

#include <windows.h>

#include <functional>

#include "platform/progress_window_view.h"
#include "windows/gdi_object.h"
#include "windows/owned_window_procedure.h"
#include "windows/window_handle.h"

namespace rss::win {

// The progress of a long run: a small window over the main window, with the script's name, a progress
// bar, the statement under way, the failures so far, the time taken and a Stop button, which Esc and
// the close box press too. Not a dialog box, and not titled as the program's boxes are, so that no one
// waiting for the box that ends a run takes it for that box.
//
// It lives on the progress thread, which makes, shows and closes it. A window owned by a window of
// another thread joins the two threads' input, and a run's thread stalled in a statement would then
// stall this one too: so its owner is a hidden window of its own thread, which keeps it off the
// taskbar, and it is placed over the main window and takes the focus when it shows.
class ProgressWindow final : public rss::ProgressWindowView {
public:
    static constexpr int kNameId = 300;
    static constexpr int kBarId = 301;
    static constexpr int kStatementId = 302;
    static constexpr int kFailuresId = 303;
    static constexpr int kTimeId = 304;
    // Esc and the dialog keyboard's cancel press it.
    static constexpr int kStopId = IDCANCEL;

    // `main_window` gives the window that the progress window stands over when it shows.
    ProgressWindow(HINSTANCE instance, std::function<HWND()> main_window);
    ~ProgressWindow() override;
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void Show(const RunProgress& progress, ProgressWindowEvents& events) override;
    void Update(const RunProgress& progress) override;
    void Close() override;

    // The window while it is shown, else null.
    HWND window() const { return window_.Get(); }
    // Lets the window's keyboard interface (Tab, Esc) have `message`; true when it took it.
    bool TakesDialogMessage(MSG& message);

private:
    friend LRESULT CALLBACK OwnedWindowProcedure<ProgressWindow>(HWND window,
                                                                 UINT message,
                                                                 WPARAM wparam,
                                                                 LPARAM lparam);
    void Adopt(HWND window) { window_.Reset(window); }
    LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
    void Stop();

    HINSTANCE instance_;
    std::function<HWND()> main_window_;
    ProgressWindowEvents* events_ = nullptr;
    // What the window shows now: each part is drawn again only when it changes, as drawing is what an
    // update costs.
    RunProgress shown_;
    UniqueFont font_;
    // Hidden; destroyed after the window it owns.
    UniqueWindow owner_;
    UniqueWindow window_;
};

}  // namespace rss::win
