#pragma once

#include <windows.h>

#include "platform/main_window_view.h"
#include "windows/gdi_object.h"
#include "windows/owned_window_procedure.h"
#include "windows/window_handle.h"

namespace rss::win {

// The "Run SQL Script" window, Form1: a fixed tool window with the path label and three buttons.
class MainWindow final : public rss::MainWindowView {
public:
    // Control ids; none is IDOK or IDCANCEL, which the dialog keyboard interface sends for Enter
    // and Esc.
    static constexpr int kLabel1Id = 200;
    static constexpr int kLabel2Id = 201;
    static constexpr int kFirstCmdId = 100;  // cmd(i) has kFirstCmdId + i.
    static constexpr int kCmdCount = 3;

    explicit MainWindow(HINSTANCE instance);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void ShowModal(MainWindowEvents& events) override;
    void Unload() override;
    void PostClick(std::int16_t index) override;
    Text Label1Caption() const override;
    void SetLabel1Caption(const Text& caption) override;
    void SetEnabled(bool enabled) override;

    // Creates and shows the window with the focus on Browse, and returns at once: ShowModal is this
    // plus the message loop. Raises a failure when the window is shown already or cannot be made.
    void Show(MainWindowEvents& events);
    // The window while it is shown, else null.
    HWND window() const { return window_.Get(); }

private:
    friend LRESULT CALLBACK OwnedWindowProcedure<MainWindow>(HWND window,
                                                             UINT message,
                                                             WPARAM wparam,
                                                             LPARAM lparam);
    void Adopt(HWND window) { window_.Reset(window); }
    LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
    void OnCommand(int id, int code);
    void OnDropFiles(HDROP drop);
    void Click(int index);

    HINSTANCE instance_;
    MainWindowEvents* events_ = nullptr;
    // The fonts outlive the controls that use them.
    UniqueFont regular_font_;
    UniqueFont bold_font_;
    UniqueWindow window_;
    HWND label1_ = nullptr;
    HWND cmd_[kCmdCount] = {};
    // The control that had the focus when the window was last deactivated.
    HWND focus_ = nullptr;
};

}  // namespace rss::win
