#pragma once

#include <windows.h>

#include <memory>

#include "platform/login_dialog_view.h"
#include "windows/gdi_object.h"
#include "windows/window_handle.h"

namespace rss::win {

// The "Login" dialog, frmLogin: user name, password, OK and Cancel. A window of the dialog class,
// so that the labels' access keys, Tab and the focus follow the system's dialog rules.
class LoginDialog final : public rss::LoginDialogView {
public:
    // Control ids; none is IDOK or IDCANCEL, which the dialog keyboard interface sends for Enter
    // and Esc and which this dialog ignores.
    static constexpr int kFirstLabelId = 100;  // lblLabels(i) has kFirstLabelId + i.
    static constexpr int kUserNameId = 110;
    static constexpr int kPasswordId = 111;
    static constexpr int kFirstCommand1Id = 120;  // Command1(i) has kFirstCommand1Id + i.
    static constexpr int kCommand1Count = 2;

    explicit LoginDialog(HINSTANCE instance);
    ~LoginDialog() override;
    LoginDialog(const LoginDialog&) = delete;
    LoginDialog& operator=(const LoginDialog&) = delete;

    void ShowModal(LoginDialogEvents& events) override;
    bool IsDisplayed() const override { return window_.IsValid(); }
    void Unload() override;
    Text UserNameText() const override;
    Text PasswordText() const override;
    void ClearPasswordForRetry() override;

    // Creates and shows the dialog, disabling its owner (the active window, if any), with the focus
    // in the user-name box, and returns at once: ShowModal is this plus the message loop. Raises a
    // failure when the dialog is displayed already or cannot be made.
    void Show(LoginDialogEvents& events);
    // The dialog while it is displayed, else null.
    HWND window() const { return window_.Get(); }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    INT_PTR HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
    void BuildControls();
    void ReleaseOwner();

    HINSTANCE instance_;
    LoginDialogEvents* events_ = nullptr;
    // Fonts and icons outlive the window that uses them.
    UniqueFont font_;
    UniqueIcon small_icon_;
    UniqueIcon big_icon_;
    UniqueWindow window_;
    HWND owner_ = nullptr;
    bool owner_disabled_ = false;
    HWND user_name_ = nullptr;
    HWND password_ = nullptr;
};

// Makes a fresh login dialog for each display.
class LoginDialogs final : public rss::LoginDialogFactory {
public:
    explicit LoginDialogs(HINSTANCE instance) : instance_(instance) {}

    std::unique_ptr<rss::LoginDialogView> CreateLoginDialog() override;

private:
    HINSTANCE instance_;
};

}  // namespace rss::win
