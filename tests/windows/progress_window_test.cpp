// The progress window of a long run, made in this process under a main window.
#include "windows/progress_window.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "window_test_support.h"
#include "windows/event_pump.h"
#include "windows/main_window.h"

namespace rss::win {
namespace {

class CountingEvents : public ProgressWindowEvents {
public:
    void OnStop() override { ++stops; }
    int stops = 0;
};

RunProgress Progress() {
    RunProgress progress;
    progress.script_name = u"fix.sql";
    progress.permille = 250;
    progress.statement = 1234;
    progress.failures = 7;
    progress.elapsed = std::chrono::seconds(65);
    return progress;
}

class ProgressWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        main_window_.Show(main_events_);
        progress_.Show(Progress(), events_);
        test::PumpMessages(progress_.window());
    }
    HWND Window() const { return progress_.window(); }
    HWND Control(int id) const { return GetDlgItem(progress_.window(), id); }

    MainWindow main_window_{GetModuleHandleW(nullptr)};
    test::NullMainWindowEvents main_events_;
    ProgressWindow progress_{GetModuleHandleW(nullptr), [this] { return main_window_.window(); }};
    CountingEvents events_;
};

TEST_F(ProgressWindowTest, IsAWindowOfItsOwnOwnedByTheMainWindow) {
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(GetWindow(Window(), GW_OWNER), main_window_.window());
    EXPECT_EQ(test::TextOf(Window()), L"Running fix.sql");
    EXPECT_NE(test::ClassOf(Window()), L"#32770") << "a dialog box may pass for the box that ends a run";
    const DWORD style = test::StyleOf(Window());
    EXPECT_TRUE(style & WS_SYSMENU) << "no close box";
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(IsWindowVisible(Window()));
}

TEST_F(ProgressWindowTest, ShowsTheNameTheShareTheStatementTheFailuresAndTheTime) {
    EXPECT_EQ(test::TextOf(Control(ProgressWindow::kNameId)), L"fix.sql");
    EXPECT_EQ(SendMessageW(Control(ProgressWindow::kBarId), PBM_GETPOS, 0, 0), 250);
    EXPECT_EQ(test::TextOf(Control(ProgressWindow::kStatementId)), L"Statement 1234");
    EXPECT_EQ(test::TextOf(Control(ProgressWindow::kFailuresId)), L"Failures: 7");
    EXPECT_EQ(test::TextOf(Control(ProgressWindow::kTimeId)), L"1:05");

    RunProgress later = Progress();
    later.permille = 1000;
    later.elapsed = std::chrono::seconds(3723);
    later.statement = 1235;
    later.failures = 8;
    later.stopping = true;
    progress_.Update(later);
    EXPECT_EQ(SendMessageW(Control(ProgressWindow::kBarId), PBM_GETPOS, 0, 0), 1000);
    EXPECT_EQ(test::TextOf(Control(ProgressWindow::kTimeId)), L"1:02:03");
    EXPECT_EQ(test::TextOf(Control(ProgressWindow::kStatementId)), L"Stopping after statement 1235");
    EXPECT_EQ(test::TextOf(Control(ProgressWindow::kFailuresId)), L"Failures: 8");
    EXPECT_FALSE(IsWindowEnabled(Control(ProgressWindow::kStopId))) << "Stop is still offered";
}

TEST_F(ProgressWindowTest, StopHasThatCaptionAndTheFocus) {
    HWND stop = Control(ProgressWindow::kStopId);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(test::TextOf(stop), L"Stop");
    EXPECT_EQ(GetFocus(), stop);
}

TEST_F(ProgressWindowTest, TheButtonEscAndTheCloseBoxEachStop) {
    SendMessageW(Control(ProgressWindow::kStopId), BM_CLICK, 0, 0);
    EXPECT_EQ(events_.stops, 1);
    EventPump pump(progress_);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
    pump.LetPendingEventsThrough();
    EXPECT_EQ(events_.stops, 2);
    SendMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(events_.stops, 3);
    EXPECT_TRUE(IsWindow(Window())) << "the window went before the run ended";
}

TEST_F(ProgressWindowTest, CloseTakesTheWindowAwayAndStopsNothing) {
    HWND window = Window();
    progress_.Close();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(progress_.window(), nullptr);
    EXPECT_EQ(events_.stops, 0);
}

TEST(EventPumpTest, LetsThroughWhatIsPendingAndPutsAQuitBack) {
    MainWindow main_window{GetModuleHandleW(nullptr)};
    test::NullMainWindowEvents events;
    main_window.Show(events);
    ProgressWindow progress{GetModuleHandleW(nullptr), [&] { return main_window.window(); }};
    EventPump pump(progress);
    HWND window = main_window.window();
    PostMessageW(window, WM_CLOSE, 0, 0);
    PostQuitMessage(3);
    pump.LetPendingEventsThrough();
    EXPECT_FALSE(IsWindow(window)) << "the posted close did not go through";
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
}

}  // namespace
}  // namespace rss::win
