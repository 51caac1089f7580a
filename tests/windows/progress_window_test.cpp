// The progress window of a long run, made in this process over a main window, and the thread that
// owns it during a run.
#include "windows/progress_window.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>

#include "window_test_support.h"
#include "windows/event_pump.h"
#include "windows/main_window.h"
#include "windows/progress_thread.h"

namespace rss::win {
namespace {

// Counts each OnStop, so a test can check that every way of stopping reaches the events exactly
// once.
class CountingEvents : public ProgressWindowEvents {
public:
    void OnStop() override { ++stops; }
    int stops = 0;
};

// The one progress every test starts from, and the source of the expected texts: permille 250 puts
// the bar at 250, and elapsed 65 seconds is 1 minute 5 seconds, shown as "1:05".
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
    // The main window is shown first because the progress window asks for its handle through the
    // lambda and is centred over it. The pump then lets queued messages run, so focus and layout
    // have settled before a test reads them.
    void SetUp() override {
        main_window_.Show(main_events_);
        progress_.Show(Progress(), events_);
        test::PumpMessages(progress_.window());
    }
    HWND Window() const { return progress_.window(); }
    HWND Control(int id) const { return GetDlgItem(progress_.window(), id); }

    // Declaration order matters: main_window_ is built before progress_, whose lambda reads it
    // through this.
    MainWindow main_window_{GetModuleHandleW(nullptr)};
    test::NullMainWindowEvents main_events_;
    // The lambda puts off asking for the main window's handle until Show, because the handle does
    // not exist until SetUp has shown the main window.
    ProgressWindow progress_{GetModuleHandleW(nullptr), [this] { return main_window_.window(); }};
    CountingEvents events_;
};

TEST_F(ProgressWindowTest, IsAWindowOfItsOwnOverTheMainWindowOwnedByAHiddenWindowOfItsThread) {
    ASSERT_NE(Window(), nullptr);
    HWND owner = GetWindow(Window(), GW_OWNER);
    ASSERT_NE(owner, nullptr) << "an unowned window has a taskbar button";
    EXPECT_NE(owner, main_window_.window());
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_EQ(GetWindowThreadProcessId(owner, nullptr), GetWindowThreadProcessId(Window(), nullptr));
    RECT main{};
    RECT progress{};
    GetWindowRect(main_window_.window(), &main);
    GetWindowRect(Window(), &progress);
    // Comparing the sums of opposite edges compares twice each centre without halving, so a
    // tolerance of 2 allows one pixel of difference between the centres.
    EXPECT_LE(std::abs((main.left + main.right) - (progress.left + progress.right)), 2);
    EXPECT_LE(std::abs((main.top + main.bottom) - (progress.top + progress.bottom)), 2);
    EXPECT_EQ(test::TextOf(Window()), L"Running fix.sql");
    // "#32770" is the system's dialog box class, so this checks that the window is not a dialog
    // box.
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

    // Elapsed 3723 seconds is 1 hour, 2 minutes and 3 seconds, so the time grows an hour field:
    // "1:02:03". With stopping set, the statement line changes its wording and Stop is disabled.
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

// The Stop button, Esc and the close box each call OnStop once. None of them destroys the window,
// which stays until the run ends.
TEST_F(ProgressWindowTest, TheButtonEscAndTheCloseBoxEachStop) {
    SendMessageW(Control(ProgressWindow::kStopId), BM_CLICK, 0, 0);
    EXPECT_EQ(events_.stops, 1);
    // Esc is posted to the focused control and pumped through TakesDialogMessage, as the real loop
    // does, so the dialog keyboard interface turns it into Stop. An lParam of 1 is a repeat count
    // of one.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!progress_.TakesDialogMessage(message)) {
            DispatchMessageW(&message);
        }
    }
    EXPECT_EQ(events_.stops, 2);
    SendMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(events_.stops, 3);
    EXPECT_TRUE(IsWindow(Window())) << "the window went before the run ended";
}

// Close destroys the window and clears the held handle without raising OnStop.
TEST_F(ProgressWindowTest, CloseTakesTheWindowAwayAndStopsNothing) {
    HWND window = Window();
    progress_.Close();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(progress_.window(), nullptr);
    EXPECT_EQ(events_.stops, 0);
}

// A posted WM_CLOSE destroys the main window while pending events are let through. The quit posted
// with code 3 must still be in the queue afterwards, with its code in wParam, so an outer loop can
// end with it.
TEST(EventPumpTest, LetsThroughWhatIsPendingAndPutsAQuitBack) {
    MainWindow main_window{GetModuleHandleW(nullptr)};
    test::NullMainWindowEvents events;
    main_window.Show(events);
    EventPump pump;
    HWND window = main_window.window();
    PostMessageW(window, WM_CLOSE, 0, 0);
    PostQuitMessage(3);
    pump.LetPendingEventsThrough();
    EXPECT_FALSE(IsWindow(window)) << "the posted close did not go through";
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
}

// The progress thread's work as a run gives it: the window shows at the first tick and follows the
// ticks; Stop is counted.
class WindowWork final : public ProgressThreadWork, public ProgressWindowEvents {
public:
    // Tick runs on the progress thread. Elapsed is the number of earlier ticks in seconds, so the
    // time text changes from one tick to the next.
    explicit WindowWork(ProgressWindow& window) : window_(window) {}
    void Tick() override {
        RunProgress progress = Progress();
        progress.elapsed = std::chrono::seconds(ticks.load());
        // The post-increment means only the first tick sees 0 and shows the window; every later
        // tick updates it. The counters are atomic because the test thread reads them.
        if (ticks++ == 0) {
            window_.Show(progress, *this);
        } else {
            window_.Update(progress);
        }
    }
    // Finish records its thread so the test can check it ran on the progress thread, the only
    // thread that may destroy that window.
    void Finish() override {
        finished_on = GetCurrentThreadId();
        window_.Close();
    }
    void OnStop() override { ++stops; }

    std::atomic<int> ticks{0};
    std::atomic<int> stops{0};
    std::atomic<DWORD> finished_on{0};

private:
    ProgressWindow& window_;
};

// This thread blocks, as the run's thread does in a statement that an in-process host runs: the
// window of the progress thread keeps ticking, painting and taking clicks meanwhile.
TEST(ProgressThreadTest, ItsWindowLivesWhileTheRunsThreadIsBlocked) {
    // While this thread sleeps, at least 5 ticks must arrive and a posted click must be handled
    // within 500 ms, which proves that the progress thread runs its own message loop.
    MainWindow main_window{GetModuleHandleW(nullptr)};
    test::NullMainWindowEvents events;
    main_window.Show(events);
    ProgressWindow window{GetModuleHandleW(nullptr), [&] { return main_window.window(); }};
    ProgressThread thread{window, [&] { return main_window.window(); }};
    WindowWork work(window);
    thread.Start(work);
    Sleep(1000);
    ASSERT_GE(work.ticks.load(), 5) << "the thread's timer does not tick while this thread sleeps";
    HWND shown = FindWindowW(L"RunSqlScriptProgress", nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(GetWindowThreadProcessId(shown, nullptr), GetCurrentThreadId());
    const std::wstring before = test::TextOf(GetDlgItem(shown, ProgressWindow::kTimeId));
    PostMessageW(GetDlgItem(shown, ProgressWindow::kStopId), BM_CLICK, 0, 0);
    Sleep(500);
    EXPECT_EQ(work.stops.load(), 1) << "a click waited for this thread";
    EXPECT_NE(test::TextOf(GetDlgItem(shown, ProgressWindow::kTimeId)), before) << "the time stood still";

    // The thread id is taken before End, because after End the window is gone and can no longer be
    // asked for it.
    const DWORD thread_id = GetWindowThreadProcessId(shown, nullptr);
    thread.End();
    EXPECT_FALSE(IsWindow(shown)) << "the window outlived its thread";
    EXPECT_EQ(work.finished_on.load(), thread_id) << "Finish ran on another thread";
    // End is called a second time, after the thread has already ended; the test expects this call
    // to return without failing.
    thread.End();
}

}  // namespace
}  // namespace rss::win
