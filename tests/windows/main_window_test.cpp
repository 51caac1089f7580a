// The "Run SQL Script" window, made in this process and checked at the screen's DPI.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "automation/failure.h"
#include "window_test_support.h"
#include "windows/main_window.h"
#include "windows/mouse_pointer.h"
#include "windows/resources/resource.h"
#include "windows/wide_text.h"

namespace rss::win {
namespace {

using test::BoxInParent;
using test::ClientSize;
using test::FromTwips;
using test::PixelBox;

// Counts OnLoad calls, keeps every dropped path, and records each click index before running
// on_click.
class RecordingEvents : public MainWindowEvents {
public:
    void OnLoad() override { ++loads; }
    void OnFileDropped(const Text& path) override { drops.push_back(path); }
    void OnCommandClick(std::int16_t index) override {
        clicks.push_back(index);
        if (on_click) {
            on_click(index);
        }
    }
    std::vector<std::int16_t> clicks;
    std::function<void(std::int16_t)> on_click;
    int loads = 0;
    std::vector<Text> drops;
};

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window_.Show(events_);
        // Pumping lets creation, activation and the load event run before any check.
        test::PumpMessages(window_.window());
    }
    HWND Window() const { return window_.window(); }
    HWND Control(int id) const { return GetDlgItem(window_.window(), id); }
    HWND Cmd(int index) const { return Control(MainWindow::kFirstCmdId + index); }

    // Read once, before the window is made; every expected size is scaled from this value.
    const int dpi_ = test::ScreenDpiForTest();
    MainWindow window_{GetModuleHandleW(nullptr)};
    RecordingEvents events_;
};

TEST_F(MainWindowTest, ClientAreaIs7545By2295Twips) {
    const SIZE client = ClientSize(Window());
    // At 96 DPI, 7545 × 96 / 1440 = 503 and 2295 × 96 / 1440 = 153.
    EXPECT_EQ(client.cx, MulDiv(7545, dpi_, 1440));
    EXPECT_EQ(client.cy, MulDiv(2295, dpi_, 1440));
    if (dpi_ == 96) {
        EXPECT_EQ(client.cx, 503);
        EXPECT_EQ(client.cy, 153);
    }
}

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThem) {
    struct Case {
        int id;
        const wchar_t* text;
        PixelBox twips;
        PixelBox at96;
    };
    // Browse, for one, sits at 6000, 960 twips with a size of 1215 by 375, which at 96 DPI is 400,
    // 64 and 81 by 25 pixels.
    const Case cases[] = {
        {MainWindow::kLabel2Id, L"Select a file:", {5880, 480, 1335, 255}, {392, 32, 89, 17}},
        {MainWindow::kLabel1Id, L"", {240, 960, 5415, 375}, {16, 64, 361, 25}},
        {MainWindow::kFirstCmdId + 0, L"Browse", {6000, 960, 1215, 375}, {400, 64, 81, 25}},
        {MainWindow::kFirstCmdId + 1, L"Run", {4560, 1800, 1215, 375}, {304, 120, 81, 25}},
        {MainWindow::kFirstCmdId + 2, L"Close", {6000, 1800, 1215, 375}, {400, 120, 81, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND control = Control(c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(test::TextOf(control), c.text);
        const PixelBox box = BoxInParent(control);
        EXPECT_EQ(box, FromTwips(c.twips.left, c.twips.top, c.twips.width, c.twips.height, dpi_));
        if (dpi_ == 96) {
            EXPECT_EQ(box, c.at96);
        }
    }
}

TEST_F(MainWindowTest, IsAFixedToolWindowWithACloseBoxOnly) {
    HWND window = Window();
    EXPECT_EQ(test::TextOf(window), L"Run SQL Script");
    const DWORD style = test::StyleOf(window);
    const DWORD ex_style = test::ExStyleOf(window);
    EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_TRUE(style & WS_SYSMENU);
    // None of the minimize, maximize, sizing, popup or child styles may be present, which leaves a
    // fixed window with a close box.
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME | WS_POPUP | WS_CHILD));
    // A tool window without an owner and without WS_EX_APPWINDOW has no taskbar button.
    EXPECT_TRUE(ex_style & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(ex_style & WS_EX_APPWINDOW);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    // Class background brushes take a system colour index plus one, so this is the button-face
    // colour.
    EXPECT_EQ(static_cast<DWORD>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND)), COLOR_BTNFACE + 1U);
    ASSERT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(IDI_RUN_SQL_SCRIPT), RT_GROUP_ICON), nullptr)
        << "the test program must be linked with src/windows/resources/run_sql_script.rc";
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HICON), 0U);
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HICONSM), 0U);
}

TEST_F(MainWindowTest, ButtonsArePlainPushButtonsWithIdsApartFromOkAndCancel) {
    for (int index = 0; index < MainWindow::kCmdCount; ++index) {
        SCOPED_TRACE(index);
        HWND button = Cmd(index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(test::StyleOf(button) & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
        EXPECT_TRUE(test::StyleOf(button) & WS_TABSTOP);
        const int id = GetDlgCtrlID(button);
        EXPECT_NE(id, IDOK);
        EXPECT_NE(id, IDCANCEL);
    }
    // With neither id present, the Enter and Esc commands the dialog manager sends have no control
    // to reach.
    EXPECT_EQ(GetDlgItem(Window(), IDOK), nullptr);
    EXPECT_EQ(GetDlgItem(Window(), IDCANCEL), nullptr);
}

TEST_F(MainWindowTest, Label2IsBoldMsSansSerifRightAligned) {
    struct Case {
        int id;
        LONG weight;
    };
    const Case cases[] = {
        {MainWindow::kLabel2Id, FW_BOLD},         {MainWindow::kLabel1Id, FW_NORMAL},
        {MainWindow::kFirstCmdId + 0, FW_NORMAL}, {MainWindow::kFirstCmdId + 1, FW_NORMAL},
        {MainWindow::kFirstCmdId + 2, FW_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(Control(c.id), WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW logical{};
        ASSERT_NE(GetObjectW(font, sizeof logical, &logical), 0);
        EXPECT_STREQ(logical.lfFaceName, L"MS Sans Serif");
        EXPECT_EQ(logical.lfWeight, c.weight);
        // 825 over 7200 is 8.25 points scaled to the DPI; at 96 DPI that is 11 pixels, given as
        // negative to mean character height.
        EXPECT_EQ(logical.lfHeight, -MulDiv(825, dpi_, 7200));
    }
    // SS_TYPEMASK isolates the static control's type from its other style bits.
    EXPECT_EQ(test::StyleOf(Control(MainWindow::kLabel2Id)) & SS_TYPEMASK, static_cast<DWORD>(SS_RIGHT));
}

TEST_F(MainWindowTest, FocusStartsOnBrowseAndTabGoesBrowseRunClose) {
    EXPECT_EQ(GetFocus(), Cmd(0));
    // Tab goes Browse, Run, Close and then wraps back to Browse.
    const HWND order[] = {Cmd(1), Cmd(2), Cmd(0), Cmd(1)};
    for (HWND expected : order) {
        test::PressKey(Window(), WM_KEYDOWN, VK_TAB);
        EXPECT_EQ(GetFocus(), expected);
    }
}

TEST_F(MainWindowTest, AfterAMessageBoxTheFocusIsBackOnTheButtonThatHadIt) {
    SetFocus(Cmd(1));
    test::LoopDriver driver(
        [&] {
            // Waits until a window other than the main one is active, taken as the message box,
            // then closes it through its OK command.
            HWND box = GetActiveWindow();
            if (box == nullptr || box == Window()) {
                return false;
            }
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return true;
        },
        [] {});
    // Returns once the posted IDOK has closed the box; the main window then has to take the focus
    // back by itself.
    MessageBoxW(Window(), L"Operation completed", L"Run SQL Script", MB_OK);
    // Reactivation comes through the display server's focus events, which may lag on a busy machine and
    // may pass through a moment with no active window at all.
    for (int tries = 0; tries < 250 && (GetActiveWindow() != Window() || GetFocus() != Cmd(1)); ++tries) {
        test::PumpMessages(Window());
        Sleep(20);
    }
    test::PumpMessages(Window());
    EXPECT_EQ(GetActiveWindow(), Window());
    EXPECT_EQ(GetFocus(), Cmd(1));
}

TEST_F(MainWindowTest, Label1KeepsALongPathWholeAndShowsItsEnds) {
    std::wstring path = L"C:\\Scripts";
    // Grown past 40000 characters, far beyond MAX_PATH, to show the caption is stored and shown
    // whole.
    while (path.size() < 40000) {
        path += L"\\a folder with a long name";
    }
    path += L"\\fix.sql";
    window_.SetLabel1Caption(FromWide(path));
    EXPECT_EQ(window_.Label1Caption(), FromWide(path));
    EXPECT_EQ(test::TextOf(Control(MainWindow::kLabel1Id)), path);
    // The middle gives way to an ellipsis; the path itself is not cut or altered.
    const DWORD style = test::StyleOf(Control(MainWindow::kLabel1Id));
    // SS_NOPREFIX keeps an ampersand in a path from being drawn as an access-key underline.
    EXPECT_EQ(style & SS_ELLIPSISMASK, static_cast<DWORD>(SS_PATHELLIPSIS));
    EXPECT_TRUE(style & SS_NOPREFIX);

    window_.SetLabel1Caption(Text());
    EXPECT_EQ(window_.Label1Caption(), Text());
}

TEST_F(MainWindowTest, EachButtonReportsItsIndex) {
    for (std::int16_t index = 0; index < MainWindow::kCmdCount; ++index) {
        SendMessageW(Cmd(index), BM_CLICK, 0, 0);
    }
    // Index order, not control ids: Browse 0, Run 1, Close 2.
    EXPECT_EQ(events_.clicks, (std::vector<std::int16_t>{0, 1, 2}));
}

TEST_F(MainWindowTest, EnterPressesTheFocusedButtonAndEscPressesNothing) {
    // Esc has no IDCANCEL button to press, while Enter presses the focused button, here Run.
    test::PressKey(Window(), WM_KEYDOWN, VK_ESCAPE);
    test::PressKey(Window(), WM_CHAR, VK_ESCAPE);
    EXPECT_TRUE(events_.clicks.empty());
    SetFocus(Cmd(1));
    test::PressKey(Window(), WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(events_.clicks, (std::vector<std::int16_t>{1}));
}

TEST_F(MainWindowTest, CloseBoxDestroysTheWindowWithoutAnyHandler) {
    SendMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    // The close box destroys the window straight away without a click event, and window() is null
    // afterwards.
    EXPECT_EQ(window_.window(), nullptr);
    EXPECT_TRUE(events_.clicks.empty());
    // Once the window is destroyed, the caption reads as empty Text.
    EXPECT_EQ(window_.Label1Caption(), Text());
}

TEST_F(MainWindowTest, KeepsTheHourglassWhileItIsSet) {
    MousePointer pointer;
    pointer.SetHourglass();
    const LPARAM over_client = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    // TRUE means the window handled WM_SETCURSOR itself, keeping the hourglass rather than letting
    // the default set the button's own cursor.
    EXPECT_EQ(SendMessageW(Cmd(1), WM_SETCURSOR, reinterpret_cast<WPARAM>(Cmd(1)), over_client), TRUE);
    // LoadCursorW with a null instance returns the shared system cursor, so the handles can be
    // compared directly.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    pointer.SetDefault();
    SendMessageW(Window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Window()), over_client);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(MainWindowTest, RefusesASecondShowWhileShown) {
    try {
        window_.Show(events_);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        // Show while already shown throws Failure number 400.
        EXPECT_EQ(failure.number(), 400U);
    }
}

// A drop as the system delivers it: WM_DROPFILES with a DROPFILES block of wide paths.
HGLOBAL DropOf(const std::vector<std::wstring>& paths) {
    std::wstring list;
    for (const std::wstring& path : paths) {
        list += path + L'\0';
    }
    list += L'\0';
    const std::size_t size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::copy(list.begin(), list.end(), reinterpret_cast<wchar_t*>(drop + 1));
    GlobalUnlock(memory);
    return memory;
}

TEST_F(MainWindowTest, AcceptsDroppedFilesAndHandsOnTheFirst) {
    EXPECT_TRUE(test::ExStyleOf(Window()) & WS_EX_ACCEPTFILES);
    SendMessageW(Window(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(DropOf({L"C:\\x\\fix.sql", L"C:\\x\\b.sql"})), 0);
    // Only the first of two dropped paths is handed on; the single load came from Show.
    EXPECT_EQ(events_.drops, std::vector<Text>{u"C:\\x\\fix.sql"});
    EXPECT_EQ(events_.loads, 1);
}

TEST_F(MainWindowTest, DisabledItTakesNoClickCloseOrDrop) {
    SetFocus(Cmd(1));
    // Focus is put on Run before disabling, so the later check shows it comes back there.
    window_.SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(Window()));
    for (int index = 0; index < MainWindow::kCmdCount; ++index) {
        SendMessageW(Cmd(index), BM_CLICK, 0, 0);
    }
    SendMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    SendMessageW(Window(), WM_CLOSE, 0, 0);
    SendMessageW(Window(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({L"C:\\x\\fix.sql"})), 0);
    // Pumping lets any posted close or click run before the checks.
    test::PumpMessages(Window());
    EXPECT_TRUE(events_.clicks.empty());
    EXPECT_TRUE(events_.drops.empty());
    ASSERT_TRUE(IsWindow(Window())) << "the window closed";

    window_.SetEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(Window()));
    EXPECT_EQ(GetFocus(), Cmd(1)) << "the focus is not back on the button that had it";
    SendMessageW(Cmd(2), BM_CLICK, 0, 0);
    // Enabled again, a click is handled as usual.
    EXPECT_EQ(events_.clicks, std::vector<std::int16_t>{2});
}

// ShowModal runs its own loop: these drive it from a timer.
class MainWindowModalTest : public testing::Test {
protected:
    // Unloading is the test's way out if the driven steps never end the modal loop.
    void GiveUp() { window_.Unload(); }

    MainWindow window_{GetModuleHandleW(nullptr)};
    RecordingEvents events_;
};

TEST_F(MainWindowModalTest, ReturnsWhenTheCloseBoxIsUsed) {
    test::LoopDriver driver(
        [&] {
            // Posted so that it arrives through ShowModal's own loop.
            PostMessageW(window_.window(), WM_CLOSE, 0, 0);
            return true;
        },
        [&] { GiveUp(); });
    window_.ShowModal(events_);
    // WM_CLOSE ends the loop by destroying the window, and no click is reported.
    EXPECT_EQ(window_.window(), nullptr);
    EXPECT_TRUE(events_.clicks.empty());
}

TEST_F(MainWindowModalTest, ReturnsWhenAHandlerUnloadsAndTheHandlerGoesOn) {
    bool went_on = false;
    events_.on_click = [&](std::int16_t) {
        window_.Unload();
        // Checked inside the handler: Unload has destroyed the window before the handler returns,
        // and the code after it still runs.
        went_on = window_.window() == nullptr;
    };
    test::LoopDriver driver(
        [&] {
            PostMessageW(GetDlgItem(window_.window(), MainWindow::kFirstCmdId + 2), BM_CLICK, 0, 0);
            return true;
        },
        [&] { GiveUp(); });
    window_.ShowModal(events_);
    EXPECT_EQ(events_.clicks, (std::vector<std::int16_t>{2}));
    EXPECT_TRUE(went_on);
}

TEST_F(MainWindowModalTest, AClickPostedAtLoadComesOnceTheWindowIsOnTheScreen) {
    // Derived events so that OnLoad can reach the window being shown.
    struct PostingEvents : RecordingEvents {
        explicit PostingEvents(MainWindow& shown) : window(shown) {}
        void OnLoad() override {
            RecordingEvents::OnLoad();
            // Asks for a click while the load event is still running, before the window is
            // visible.
            window.PostClick(1);
        }
        MainWindow& window;
    } events(window_);
    bool visible_at_click = false;
    events.on_click = [&](std::int16_t) {
        // Taken inside the handler, so it tells whether the queued click waited until the window
        // was showing.
        visible_at_click = IsWindowVisible(window_.window()) != FALSE;
        window_.Unload();
    };
    // Only a fault needs the driver: the click itself ends the loop.
    test::LoopDriver driver([] { return false; }, [&] { GiveUp(); });
    window_.ShowModal(events);
    EXPECT_EQ(events.clicks, std::vector<std::int16_t>{1});
    EXPECT_TRUE(visible_at_click) << "the click came before the window showed";
}

TEST_F(MainWindowModalTest, ItsLoopGivesTabItsDialogMeaning) {
    int focus_id_after_tab = 0;
    bool tab_posted = false;
    test::LoopDriver driver(
        [&] {
            if (!tab_posted) {
                // A raw Tab key-down posted to the focused Browse button; only the modal loop's
                // dialog handling turns it into a move to Run.
                PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
                tab_posted = true;
                // The focus check is left to a later call, after the loop has taken the key.
                return false;
            }
            focus_id_after_tab = GetDlgCtrlID(GetFocus());
            PostMessageW(window_.window(), WM_CLOSE, 0, 0);
            return true;
        },
        [&] { GiveUp(); });
    window_.ShowModal(events_);
    EXPECT_EQ(focus_id_after_tab, MainWindow::kFirstCmdId + 1);
}

}  // namespace
}  // namespace rss::win
