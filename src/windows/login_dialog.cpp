#include "windows/login_dialog.h"

#include <algorithm>
#include <cstdint>

#include "automation/failure.h"
#include "windows/com_failure.h"
#include "windows/gdi_font.h"
#include "windows/mouse_pointer.h"
#include "windows/resources/resource.h"
#include "windows/window_layout.h"
#include "windows/window_message_loop.h"
#include "windows/window_text.h"

namespace rss::win {

namespace {

// Fixed dialog border with a close box; no minimise or maximise box. The template is made
// invisible and empty: the controls are placed in pixels for the screen's DPI afterwards.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr int kClientWidthTwips = 3885;
constexpr int kClientHeightTwips = 1470;

// A DLGTEMPLATE with no menu, the dialog class and the title "Login", DWORD-aligned as the
// system requires.
struct alignas(4) DialogTemplate {
    DLGTEMPLATE header;
    WORD menu;
    WORD window_class;
    wchar_t title[6];
};

constexpr DWORD kEditStyle = ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kButtonStyle = BS_PUSHBUTTON | WS_TABSTOP;

// In tab order; each label stands right before its box, so its access key leads into the box.
constexpr ControlSpec kControls[] = {
    {L"STATIC", L"&User Name:", SS_LEFT, 0, LoginDialog::kFirstLabelId + 0, {105, 150, 1080, 270}},
    {L"EDIT", L"", kEditStyle, WS_EX_CLIENTEDGE, LoginDialog::kUserNameId, {1290, 135, 2325, 345}},
    {L"STATIC", L"&Password:", SS_LEFT, 0, LoginDialog::kFirstLabelId + 1, {105, 540, 1080, 270}},
    {L"EDIT",
     L"",
     kEditStyle | ES_PASSWORD,
     WS_EX_CLIENTEDGE,
     LoginDialog::kPasswordId,
     {1290, 525, 2325, 345}},
    {L"BUTTON", L"OK", kButtonStyle, 0, LoginDialog::kFirstCommand1Id + 0, {1440, 960, 1095, 375}},
    {L"BUTTON", L"Cancel", kButtonStyle, 0, LoginDialog::kFirstCommand1Id + 1, {2640, 960, 1095, 375}},
};

UniqueIcon LoadLoginIcon(HINSTANCE instance, int size_metric) {
    const int size = GetSystemMetrics(size_metric);
    return UniqueIcon(static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_LOGIN), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

}  // namespace

LoginDialog::LoginDialog(HINSTANCE instance) : instance_(instance) {}

LoginDialog::~LoginDialog() {
    Unload();
}

void LoginDialog::ShowModal(LoginDialogEvents& events) {
    Show(events);
    RunModalMessageLoop(window_);
}

void LoginDialog::Show(LoginDialogEvents& events) {
    if (window_) {
        throw Failure(400, u"Form already displayed; can't show modally");
    }
    DialogTemplate dialog_template{};
    dialog_template.header.style = kDialogStyle;
    std::copy_n(L"Login", 6, dialog_template.title);
    HWND owner = GetActiveWindow();
    // WM_INITDIALOG takes the handle into window_.
    if (CreateDialogIndirectParamW(instance_, &dialog_template.header, owner, &LoginDialog::Procedure,
                                   reinterpret_cast<LPARAM>(this)) == nullptr) {
        throw LastWin32Failure();
    }
    try {
        BuildControls();
    } catch (...) {
        window_.Reset();
        throw;
    }
    events_ = &events;
    owner_ = owner;
    if (owner_ != nullptr && IsWindowEnabled(owner_)) {
        EnableWindow(owner_, FALSE);
        owner_disabled_ = true;
    }
    ShowWindow(window_.Get(), SW_SHOWNORMAL);
    SendMessageW(window_.Get(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(user_name_), TRUE);
}

void LoginDialog::BuildControls() {
    HWND dialog = window_.Get();
    const int dpi = ScreenDpi();
    font_ = CreateFormFont(dpi, FontWeight::kRegular);
    for (const ControlSpec& layout : kControls) {
        HWND control = CreateControl(dialog, instance_, layout, dpi, font_.Get());
        if (layout.id == kUserNameId) {
            user_name_ = control;
        } else if (layout.id == kPasswordId) {
            password_ = control;
        }
    }
    // Neither box limits its text; the themed edit shows a bullet unless told otherwise.
    SendMessageW(user_name_, EM_LIMITTEXT, 0, 0);
    SendMessageW(password_, EM_LIMITTEXT, 0, 0);
    SendMessageW(password_, EM_SETPASSWORDCHAR, L'*', 0);
    small_icon_ = LoadLoginIcon(instance_, SM_CXSMICON);
    big_icon_ = LoadLoginIcon(instance_, SM_CXICON);
    SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_.Get()));
    SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_.Get()));
    PlaceCentredOnOwner(dialog, TwipsToPixels(kClientWidthTwips, dpi),
                        TwipsToPixels(kClientHeightTwips, dpi));
}

void LoginDialog::Unload() {
    // The owner first, so that the system activates it when the dialog goes.
    ReleaseOwner();
    window_.Reset();
}

void LoginDialog::ReleaseOwner() {
    if (owner_disabled_) {
        EnableWindow(owner_, TRUE);
        owner_disabled_ = false;
    }
    owner_ = nullptr;
}

Text LoginDialog::UserNameText() const {
    return WindowText(user_name_);
}

Text LoginDialog::PasswordText() const {
    return WindowText(password_);
}

void LoginDialog::ClearPasswordForRetry() {
    if (password_ == nullptr) {
        return;
    }
    PutWindowText(password_, Text());
    SendMessageW(window_.Get(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(password_), TRUE);
}

INT_PTR CALLBACK LoginDialog::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    LoginDialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<LoginDialog*>(lparam);
        SetWindowLongPtrW(window, DWLP_USER, lparam);
        self->window_.Reset(window);
        // The controls do not exist yet; the focus is put into the user-name box once they do.
        return FALSE;
    }
    self = reinterpret_cast<LoginDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr) {
        return FALSE;
    }
    try {
        return self->HandleMessage(message, wparam, lparam);
    } catch (...) {
        // No exception may cross into the system; the handlers report their own failures.
        return FALSE;
    }
}

INT_PTR LoginDialog::HandleMessage(UINT message, WPARAM wparam, LPARAM) {
    HWND dialog = window_.Get();
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wparam);
            if (id == IDOK || id == IDCANCEL) {
                // Enter and Esc: neither button is the default or the cancel button.
                return TRUE;
            }
            if (HIWORD(wparam) == BN_CLICKED && id >= kFirstCommand1Id &&
                id < kFirstCommand1Id + kCommand1Count) {
                if (events_ != nullptr) {
                    events_->OnCommand1Click(static_cast<std::int16_t>(id - kFirstCommand1Id));
                }
                return TRUE;
            }
            return FALSE;
        }
        case WM_CLOSE:
            // The close box, the window menu and Alt+F4 ask the handler; the dialog stays until
            // it is unloaded.
            if (events_ != nullptr) {
                events_->OnCloseRequest();
            }
            return TRUE;
        case WM_SETCURSOR:
            if (HourglassShown()) {
                ShowHourglassCursor();
                SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
            return FALSE;
        case WM_NCDESTROY:
            ReleaseOwner();
            window_.Release();
            events_ = nullptr;
            user_name_ = nullptr;
            password_ = nullptr;
            SetWindowLongPtrW(dialog, DWLP_USER, 0);
            return FALSE;
        default:
            return FALSE;
    }
}

std::unique_ptr<rss::LoginDialogView> LoginDialogs::CreateLoginDialog() {
    return std::make_unique<LoginDialog>(instance_);
}

}  // namespace rss::win
