// The "Login" dialog, made in this process and checked at the screen's DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/failure.h"
#include "window_test_support.h"
#include "windows/equals_ignoring_case.h"
#include "windows/login_dialog.h"
#include "windows/main_window.h"
#include "windows/resources/resource.h"
#include "windows/wide_text.h"

namespace rss::win {
namespace {

using test::BoxInParent;
using test::ClientSize;
using test::FromTwips;
using test::PixelBox;
using UniqueBitmap = UniqueResource<HBITMAP, GdiObjectTraits<HBITMAP>>;

class RecordingEvents : public LoginDialogEvents {
public:
    // The index is recorded before on_click runs, so the click is kept even when the handler
    // unloads the dialog.
    void OnCommand1Click(std::int16_t index) override {
        clicks.push_back(index);
        if (on_click) {
            on_click(index);
        }
    }
    void OnCloseRequest() override { ++close_requests; }

    std::vector<std::int16_t> clicks;
    int close_requests = 0;
    // Set by a test to act inside the click handler, as a real handler would while the dialog is
    // still up.
    std::function<void(std::int16_t)> on_click;
};

// Returns the colour bitmap's raw bytes, or nothing when GetIconInfo fails. GetIconInfo hands out
// copies of both bitmaps that the caller must delete, which is why the mask is wrapped too
// although it is not read.
std::vector<unsigned char> IconPixels(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) {
        return {};
    }
    const UniqueBitmap colour_bitmap(info.hbmColor);
    const UniqueBitmap mask_bitmap(info.hbmMask);
    BITMAP colour{};
    GetObjectW(colour_bitmap.Get(), sizeof colour, &colour);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(colour.bmWidthBytes) * colour.bmHeight);
    GetBitmapBits(colour_bitmap.Get(), static_cast<LONG>(pixels.size()), pixels.data());
    return pixels;
}

class LoginDialogTest : public testing::Test {
protected:
    void SetUp() override {
        dialog_.Show(events_);
        // Pumping lets the messages sent during creation and activation run before the checks look
        // at focus or text.
        test::PumpMessages(Dialog());
    }
    HWND Dialog() const { return dialog_.window(); }
    HWND Control(int id) const { return GetDlgItem(dialog_.window(), id); }
    HWND UserNameBox() const { return Control(LoginDialog::kUserNameId); }
    HWND PasswordBox() const { return Control(LoginDialog::kPasswordId); }
    HWND Command1(int index) const { return Control(LoginDialog::kFirstCommand1Id + index); }
    // Characters go straight to the box as WM_CHAR with a repeat count of one and no key-down
    // messages, so only text entry is exercised.
    void Type(HWND box, const std::wstring& text) {
        SetFocus(box);
        for (wchar_t c : text) {
            SendMessageW(box, WM_CHAR, c, 1);
        }
    }

    const int dpi_ = test::ScreenDpiForTest();
    LoginDialog dialog_{GetModuleHandleW(nullptr)};
    RecordingEvents events_;
};

TEST_F(LoginDialogTest, IsAFixedDialogTitledLogin) {
    HWND dialog = Dialog();
    EXPECT_EQ(test::TextOf(dialog), L"Login");
    // #32770 is the system's dialog class, so this is a real dialog and not a plain window.
    EXPECT_EQ(test::ClassOf(dialog), L"#32770");
    const DWORD style = test::StyleOf(dialog);
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU),
              static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_TRUE(test::ExStyleOf(dialog) & WS_EX_DLGMODALFRAME);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(dialog_.IsDisplayed());
}

TEST_F(LoginDialogTest, ClientAreaAndControlsFollowTheLayoutInTabOrder) {
    const SIZE client = ClientSize(Dialog());
    // Twips become pixels as twips times DPI over 1440: at 96 DPI, 3885 twips give 259 pixels and
    // 1470 give 98.
    EXPECT_EQ(client.cx, MulDiv(3885, dpi_, 1440));
    EXPECT_EQ(client.cy, MulDiv(1470, dpi_, 1440));
    if (dpi_ == 96) {
        EXPECT_EQ(client.cx, 259);
        EXPECT_EQ(client.cy, 98);
    }
    // Each control carries its box in twips and the box expected at 96 DPI: the user-name box at
    // 1290, 135 twips lands at 86, 9 pixels.
    struct Case {
        int id;
        const wchar_t* window_class;
        const wchar_t* text;
        PixelBox twips;
        PixelBox at96;
    };
    // Listed in tab order, which is the order of the child windows.
    const Case cases[] = {
        {LoginDialog::kFirstLabelId + 0, L"Static", L"&User Name:", {105, 150, 1080, 270}, {7, 10, 72, 18}},
        {LoginDialog::kUserNameId, L"Edit", L"", {1290, 135, 2325, 345}, {86, 9, 155, 23}},
        {LoginDialog::kFirstLabelId + 1, L"Static", L"&Password:", {105, 540, 1080, 270}, {7, 36, 72, 18}},
        {LoginDialog::kPasswordId, L"Edit", L"", {1290, 525, 2325, 345}, {86, 35, 155, 23}},
        {LoginDialog::kFirstCommand1Id + 0, L"Button", L"OK", {1440, 960, 1095, 375}, {96, 64, 73, 25}},
        {LoginDialog::kFirstCommand1Id + 1, L"Button", L"Cancel", {2640, 960, 1095, 375}, {176, 64, 73, 25}},
    };
    // Child windows are walked in Z order from the first; the dialog manager tabs in this order,
    // and the final check shows no extra child follows the six.
    HWND child = GetWindow(Dialog(), GW_CHILD);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetDlgCtrlID(child), c.id);
        // Class names are compared without regard to case, so EDIT and Edit both pass.
        EXPECT_TRUE(EqualsIgnoringCase(test::ClassOf(child), c.window_class)) << test::ClassOf(child).c_str();
        EXPECT_EQ(test::TextOf(child), c.text);
        const PixelBox box = BoxInParent(child);
        EXPECT_EQ(box, FromTwips(c.twips.left, c.twips.top, c.twips.width, c.twips.height, dpi_));
        if (dpi_ == 96) {
            EXPECT_EQ(box, c.at96);
        }
        // The dialog manager turns Enter and Esc into commands with IDOK and IDCANCEL, so no
        // control may use those ids.
        EXPECT_NE(c.id, IDOK);
        EXPECT_NE(c.id, IDCANCEL);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr);
}

TEST_F(LoginDialogTest, BoxesAreUnlimitedAndThePasswordShowsStars) {
    EXPECT_FALSE(test::StyleOf(UserNameBox()) & ES_PASSWORD);
    EXPECT_TRUE(test::StyleOf(PasswordBox()) & ES_PASSWORD);
    EXPECT_EQ(SendMessageW(PasswordBox(), EM_GETPASSWORDCHAR, 0, 0), L'*');
    for (HWND box : {UserNameBox(), PasswordBox()}) {
        EXPECT_TRUE(test::StyleOf(box) & ES_AUTOHSCROLL);
        EXPECT_TRUE(test::StyleOf(box) & WS_TABSTOP);
        // A box at its default limit reports far less; this value shows the limit was lifted to
        // the largest the control takes.
        EXPECT_GE(static_cast<std::uint64_t>(SendMessageW(box, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEU);
    }
    for (int index = 0; index < LoginDialog::kCommand1Count; ++index) {
        EXPECT_EQ(test::StyleOf(Command1(index)) & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
    }
}

TEST_F(LoginDialogTest, TextsComeBackExactlyAsTyped) {
    Type(UserNameBox(), L"  Ad min ");
    Type(PasswordBox(), L" p\x00E4ss word ");
    // Leading, inner and trailing blanks and a non-ASCII letter come back unchanged, so nothing is
    // trimmed or converted.
    EXPECT_EQ(dialog_.UserNameText(), u"  Ad min ");
    EXPECT_EQ(dialog_.PasswordText(), u" p\u00E4ss word ");
}

TEST_F(LoginDialogTest, FocusStartsInTheUserNameBoxAndTabSkipsTheLabels) {
    EXPECT_EQ(GetFocus(), UserNameBox());
    // Each Tab moves to the next tab stop, the labels take none, and after Cancel the focus wraps
    // to the user-name box.
    const HWND order[] = {PasswordBox(), Command1(0), Command1(1), UserNameBox()};
    for (HWND expected : order) {
        test::PressKey(Dialog(), WM_KEYDOWN, VK_TAB);
        EXPECT_EQ(GetFocus(), expected);
    }
}

TEST_F(LoginDialogTest, AccessKeysOfTheLabelsLeadIntoTheBoxes) {
    // Starting on Cancel shows the keys work from anywhere; a label cannot take the focus, so its
    // access key goes to the box after it, and lower-case p and upper-case U both match.
    SetFocus(Command1(1));
    test::PressKey(Dialog(), WM_SYSCHAR, L'p');
    EXPECT_EQ(GetFocus(), PasswordBox());
    test::PressKey(Dialog(), WM_SYSCHAR, L'U');
    EXPECT_EQ(GetFocus(), UserNameBox());
    EXPECT_TRUE(events_.clicks.empty());
}

TEST_F(LoginDialogTest, EnterAndEscInTheBoxesPressNothing) {
    for (HWND box : {UserNameBox(), PasswordBox()}) {
        SetFocus(box);
        // Both the key-down and the character are sent for each key, so neither the dialog
        // manager's handling nor the box's own can press a button or ask to close.
        for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
            test::PressKey(Dialog(), WM_KEYDOWN, key);
            test::PressKey(Dialog(), WM_CHAR, key);
        }
    }
    test::PumpMessages(Dialog());
    EXPECT_TRUE(events_.clicks.empty());
    EXPECT_EQ(events_.close_requests, 0);
    EXPECT_TRUE(dialog_.IsDisplayed());
}

TEST_F(LoginDialogTest, ButtonsReportTheirIndex) {
    SendMessageW(Command1(0), BM_CLICK, 0, 0);
    SendMessageW(Command1(1), BM_CLICK, 0, 0);
    // Clicks report the button's index in the array, not its control id, and the dialog stays up
    // for the handler to decide.
    EXPECT_EQ(events_.clicks, (std::vector<std::int16_t>{0, 1}));
    EXPECT_TRUE(dialog_.IsDisplayed());
}

TEST_F(LoginDialogTest, ClosingAsksTheHandlerAndLeavesTheDialogUp) {
    SendMessageW(Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
    SendMessageW(Dialog(), WM_CLOSE, 0, 0);
    // Each of the two close messages reaches the handler once, and neither destroys the dialog.
    EXPECT_EQ(events_.close_requests, 2);
    EXPECT_TRUE(events_.clicks.empty());
    EXPECT_TRUE(dialog_.IsDisplayed());
}

TEST_F(LoginDialogTest, CarriesItsIconInBothSizes) {
    ASSERT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(IDI_LOGIN), RT_GROUP_ICON), nullptr)
        << "the test program must be linked with src/windows/resources/run_sql_script.rc";
    struct Case {
        WPARAM which;
        int metric;
    };
    for (const Case& c : {Case{ICON_SMALL, SM_CXSMICON}, Case{ICON_BIG, SM_CXICON}}) {
        SCOPED_TRACE(c.which);
        const auto icon = reinterpret_cast<HICON>(SendMessageW(Dialog(), WM_GETICON, c.which, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        const UniqueBitmap colour_bitmap(info.hbmColor);
        const UniqueBitmap mask_bitmap(info.hbmMask);
        BITMAP colour{};
        GetObjectW(colour_bitmap.Get(), sizeof colour, &colour);
        // The width must match the system's size for that kind of icon, and the bitmap must have
        // 32 bits per pixel.
        EXPECT_EQ(colour.bmWidth, GetSystemMetrics(c.metric));
        EXPECT_EQ(colour.bmBitsPixel, 32);
    }
    // A picture of its own, not the program's icon.
    const int size = GetSystemMetrics(SM_CXICON);
    const UniqueIcon program_icon(static_cast<HICON>(LoadImageW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_RUN_SQL_SCRIPT), IMAGE_ICON, size, size, 0)));
    ASSERT_TRUE(program_icon);
    // Both are taken at the large icon size, so differing bytes show a different picture rather
    // than a different size.
    EXPECT_NE(IconPixels(reinterpret_cast<HICON>(SendMessageW(Dialog(), WM_GETICON, ICON_BIG, 0))),
              IconPixels(program_icon.Get()));
}

TEST_F(LoginDialogTest, ClearPasswordForRetryEmptiesThePasswordAndFocusesIt) {
    Type(UserNameBox(), L"admin");
    Type(PasswordBox(), L"wrong");
    SetFocus(Command1(0));
    // Focus is on OK beforehand, so the later check shows the call moves it; the user name stays
    // as typed.
    dialog_.ClearPasswordForRetry();
    EXPECT_EQ(dialog_.PasswordText(), Text());
    EXPECT_EQ(dialog_.UserNameText(), u"admin");
    EXPECT_EQ(GetFocus(), PasswordBox());
}

TEST_F(LoginDialogTest, UnloadRemovesItAndASecondDisplayIsRefusedMeanwhile) {
    try {
        dialog_.Show(events_);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        // A second Show while the dialog is displayed throws Failure number 400.
        EXPECT_EQ(failure.number(), 400U);
    }
    HWND dialog = Dialog();
    dialog_.Unload();
    EXPECT_FALSE(dialog_.IsDisplayed());
    EXPECT_FALSE(IsWindow(dialog));
}

TEST(LoginDialogsTest, EachDialogIsFreshWithEmptyBoxes) {
    LoginDialogs factory(GetModuleHandleW(nullptr));
    RecordingEvents events;
    const std::unique_ptr<LoginDialogView> first = factory.CreateLoginDialog();
    auto& first_dialog = static_cast<LoginDialog&>(*first);
    first_dialog.Show(events);
    SetWindowTextW(GetDlgItem(first_dialog.window(), LoginDialog::kUserNameId), L"admin");
    first->Unload();
    const std::unique_ptr<LoginDialogView> second = factory.CreateLoginDialog();
    // The factory makes a new object for each call, and text put into an earlier dialog does not
    // carry over.
    EXPECT_NE(first.get(), second.get());
    static_cast<LoginDialog&>(*second).Show(events);
    EXPECT_EQ(second->UserNameText(), Text());
    EXPECT_EQ(second->PasswordText(), Text());
}

PixelBox WindowBox(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

TEST(LoginDialogOwnerTest, OverTheActiveWindowItIsOwnedCentredAndModal) {
    MainWindow main_window(GetModuleHandleW(nullptr));
    test::NullMainWindowEvents main_events;
    main_window.Show(main_events);
    // Moving the main window off its default place means centring on it can be told apart from
    // centring on the screen.
    SetWindowPos(main_window.window(), nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    test::PumpMessages(main_window.window());
    ASSERT_EQ(GetActiveWindow(), main_window.window());

    LoginDialog dialog(GetModuleHandleW(nullptr));
    RecordingEvents events;
    dialog.Show(events);
    EXPECT_EQ(GetWindow(dialog.window(), GW_OWNER), main_window.window());
    // While the dialog is up its owner is disabled, as for a modal dialog, and Unload enables it
    // again.
    EXPECT_FALSE(IsWindowEnabled(main_window.window()));
    const PixelBox owner = WindowBox(main_window.window());
    const PixelBox box = WindowBox(dialog.window());
    // Centres are compared with a pixel of slack, since halving an odd width or height rounds.
    EXPECT_NEAR(box.left + box.width / 2.0, owner.left + owner.width / 2.0, 1.0);
    EXPECT_NEAR(box.top + box.height / 2.0, owner.top + owner.height / 2.0, 1.0);

    dialog.Unload();
    EXPECT_TRUE(IsWindowEnabled(main_window.window()));
}

TEST(LoginDialogOwnerTest, WithNoActiveWindowItIsCentredOnTheScreen) {
    ASSERT_EQ(GetActiveWindow(), nullptr);
    LoginDialog dialog(GetModuleHandleW(nullptr));
    RecordingEvents events;
    dialog.Show(events);
    EXPECT_EQ(GetWindow(dialog.window(), GW_OWNER), nullptr);
    RECT work;
    // SPI_GETWORKAREA gives the primary screen's area without the taskbar, which is what the
    // dialog is centred in.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const PixelBox box = WindowBox(dialog.window());
    EXPECT_NEAR(box.left + box.width / 2.0, (work.left + work.right) / 2.0, 1.0);
    EXPECT_NEAR(box.top + box.height / 2.0, (work.top + work.bottom) / 2.0, 1.0);
}

// ShowModal runs its own loop: these drive it from a timer.
TEST(LoginDialogModalTest, ReturnsOnceAHandlerUnloadsWhichMayReadTheBoxesFirst) {
    LoginDialog dialog(GetModuleHandleW(nullptr));
    RecordingEvents events;
    Text read_in_handler;
    // The handler reads the box before unloading, so the controls are still there while a click is
    // being handled.
    events.on_click = [&](std::int16_t) {
        read_in_handler = dialog.UserNameText();
        dialog.Unload();
    };
    test::LoopDriver driver(
        [&] {
            SetWindowTextW(GetDlgItem(dialog.window(), LoginDialog::kUserNameId), L"admin");
            // Posted rather than sent, so the click travels through ShowModal's own loop.
            PostMessageW(GetDlgItem(dialog.window(), LoginDialog::kFirstCommand1Id), BM_CLICK, 0, 0);
            return true;
        },
        [&] { dialog.Unload(); });
    dialog.ShowModal(events);
    EXPECT_EQ(events.clicks, (std::vector<std::int16_t>{0}));
    EXPECT_EQ(read_in_handler, u"admin");
    EXPECT_FALSE(dialog.IsDisplayed());
}

TEST(LoginDialogModalTest, ItsLoopTakesTheAccessKeys) {
    LoginDialog dialog(GetModuleHandleW(nullptr));
    RecordingEvents events;
    int focus_id = 0;
    bool key_posted = false;
    test::LoopDriver driver(
        [&] {
            if (!key_posted) {
                // Bit 29 of lParam marks the Alt key as down and the low bits give a repeat count
                // of one; the key is posted to the focused box, so only the modal loop can turn it
                // into a jump to the password box.
                PostMessageW(GetFocus(), WM_SYSCHAR, L'p', LPARAM{1} << 29 | 1);
                key_posted = true;
                // The first call only posts the key; the focus is read on a later call, after the
                // loop has had the chance to handle it.
                return false;
            }
            focus_id = GetDlgCtrlID(GetFocus());
            dialog.Unload();
            return true;
        },
        [&] { dialog.Unload(); });
    dialog.ShowModal(events);
    EXPECT_EQ(focus_id, LoginDialog::kPasswordId);
}

}  // namespace
}  // namespace rss::win
