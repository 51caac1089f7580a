// Long runs as a user meets them, on a company whose server is slow: the progress window and its Stop,
// a main window that takes no input meanwhile, the log on disk as the failures come, and the ways in:
// the command line and a file dropped on the window.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "script_session_test.h"

namespace e2e {
namespace {

constexpr wchar_t kProgressClass[] = L"RunSqlScriptProgress";
constexpr auto kLongRun = std::chrono::seconds(120);

// A script of `count` inserts, one a line; those numbered in `failing` (from 1) refer to a missing table.
std::string Inserts(int count, const std::vector<int>& failing = {}) {
    std::string script;
    for (int n = 1; n <= count; ++n) {
        const bool fails = std::find(failing.begin(), failing.end(), n) != failing.end();
        const std::string code = "L" + std::to_string(1000 + n);
        script += fails ? "INSERT INTO Nowhere VALUES (" + std::to_string(n) + ");\r\n"
                        : "INSERT INTO Customer VALUES ('" + code + "', 'Long run " + std::to_string(n) +
                              "', 'Leeds');\r\n";
    }
    return script;
}

// The number in "The script was stopped before statement N." at the start of a box's text; 0 if none.
int StoppedBefore(const std::wstring& text) {
    const std::wstring lead = L"The script was stopped before statement ";
    if (text.rfind(lead, 0) != 0) {
        return 0;
    }
    return static_cast<int>(std::wcstol(text.c_str() + lead.size(), nullptr, 10));
}

// The cursor that the system shows at a point of the screen, once the mouse has moved there. Cursor
// handles are the showing process's own: they compare within one program, not with this one's.
HCURSOR CursorAt(POINT point) {
    SetCursorPos(point.x, point.y);
    Sleep(300);
    CURSORINFO cursor{};
    cursor.cbSize = sizeof cursor;
    GetCursorInfo(&cursor);
    return cursor.hCursor;
}

// Both cores kept busy by this process for as long as it lives, as other programs keep a machine busy.
class CpuLoad {
public:
    CpuLoad() {
        for (int core = 0; core < 2; ++core) {
            threads_.emplace_back([this] {
                unsigned long spin = 0;
                while (!done_.load(std::memory_order_relaxed)) {
                    spin = spin * 31 + 7;
                }
                sink_ += spin;
            });
        }
    }
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;
    ~CpuLoad() {
        done_ = true;
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

private:
    std::atomic<bool> done_{false};
    std::atomic<unsigned long> sink_{0};
    std::vector<std::thread> threads_;
};

class LongRunTest : public ScriptSessionTest {
protected:
    // Each Execute waits `execute_delay_ms`; only those of a statement that holds `only`, if given.
    void MakeSlowCompany(int execute_delay_ms, const std::wstring& only = {}) {
        CompanySetup setup;
        setup.execute_delay_ms = execute_delay_ms;
        setup.execute_delay_only = only;
        MakeCompany(setup);
        script_ = standin::test::WorldFolder() + L"\\" + name_ + L"\\fix.sql";
        log_ = script_.substr(0, script_.size() - 4) + L".log";
        ::DeleteFileW(log_.c_str());
    }

    HWND ProgressWindow(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        return session().WaitForWindow([](HWND window) { return ClassName(window) == kProgressClass; },
                                       timeout);
    }

    std::size_t Executes() const { return JournalLinesWith(L" Execute ").size(); }

    std::wstring script_;
    std::wstring log_;
};

TEST_F(LongRunTest, TheProgressWindowShowsAndStopEndsTheRunAfterThePieceUnderWay) {
    MakeSlowCompany(150);
    WriteBytes(script_, Inserts(60, {2}));
    OpenMainWindow();
    Browse(script_);
    session().PressRun();

    const HWND progress = ProgressWindow();
    ASSERT_NE(progress, nullptr) << Printable(session().DescribeWindows());
    // Its own thread's, so that a run's thread stalled in a statement does not stall it.
    EXPECT_NE(GetWindowThreadProcessId(progress, nullptr),
              GetWindowThreadProcessId(session().MainWindow(), nullptr));
    EXPECT_NE(GetWindow(progress, GW_OWNER), session().MainWindow()) << "the two threads' input is joined";
    EXPECT_EQ(WindowText(progress), L"Running fix.sql");
    const HWND stop = ChildByText(progress, L"Stop");
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return ChildByText(progress, L"Failures: 1") != nullptr; }))
        << "the failure of statement 2 is not shown";
    Click(stop);

    const MessageBoxContent box = session().WaitForBox(kProgramTitle, kLongRun);
    EXPECT_FALSE(IsWindow(progress)) << "the progress window outlived the run";
    const int first_not_run = StoppedBefore(box.text);
    ASSERT_GT(first_not_run, 2) << Printable(box.text);
    ASSERT_LT(first_not_run, 61) << "the run was not stopped";
    EXPECT_EQ(box.text, L"The script was stopped before statement " + std::to_wstring(first_not_run) +
                            L".\r\n" + LogWrittenText(log_));
    EXPECT_EQ(box.icon, BoxIcon::kInformation);
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    // Every statement before it ran once, in order; none after it.
    EXPECT_EQ(Executes(), static_cast<std::size_t>(first_not_run - 1));
    EXPECT_EQ(Query(L"SELECT COUNT(*) FROM Customer WHERE City = 'Leeds'"),
              std::to_wstring(first_not_run - 2));
    EXPECT_EQ(ReadBytes(log_), std::string("SQL Statement:\r\nINSERT INTO Nowhere VALUES (2)\r\nError:"
                                           "[SQLite]no such table: Nowhere (1)") +
                                   kSeparator + "\r\nThe script was stopped before statement " +
                                   std::to_string(first_not_run) + ".\r\n");
    session().Ok(box);

    // The window works as before: Run starts the script again.
    const MessageBoxContent again = session().Run(kLongRun);
    EXPECT_TRUE(again.text.rfind(L"Errors were copied to a log file.", 0) == 0) << Printable(again.text);
    session().Ok(again);
    Close();
}

// One slow statement among quick ones, as a long UPDATE on a real server: the window comes while it
// runs, paints, counts the time and takes Stop at once, whether the host runs the statement in its own
// process or in the program's, on the program's thread.
struct SlowStatementCase {
    const char* name;
    int slow;                  // the slow statement's number, from 1
    std::vector<int> failing;  // statements before it that fail
    bool mouse;                // Stop pressed with a real click of the mouse, else as a button press
    bool in_process;           // the host's automation server is a DLL in the program's process
    bool busy;                 // both cores are kept busy meanwhile
};

void PrintTo(const SlowStatementCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class SlowStatementTest : public LongRunTest, public testing::WithParamInterface<SlowStatementCase> {
protected:
    void SetUp() override {
        LongRunTest::SetUp();
        if (GetParam().in_process) {
            if (kProgramIs64Bit) {
                GTEST_SKIP() << "a 64-bit program cannot load the 32-bit host";
            }
            ASSERT_TRUE(RegisterHostServer(HostStandInFolder() + L"\\standin_host_inproc.dll"));
            in_process_ = true;
        }
    }

    void TearDown() override {
        LongRunTest::TearDown();
        if (in_process_) {
            EXPECT_TRUE(RegisterHostServer(HostStandInFolder() + L"\\standin_host.exe"))
                << "the host's local server could not be registered again";
        }
    }

private:
    bool in_process_ = false;
};

TEST_P(SlowStatementTest, TheWindowComesWhileItRunsAndStopIsTakenAtOnce) {
    const SlowStatementCase& c = GetParam();
    constexpr int kCount = 12;
    constexpr wchar_t kMarker[] = L"/* slow */";
    MakeSlowCompany(8000, kMarker);
    std::optional<CpuLoad> load;
    if (c.busy) {
        load.emplace();
    }
    std::string script;
    for (int n = 1; n <= kCount; ++n) {
        const bool fails = std::find(c.failing.begin(), c.failing.end(), n) != c.failing.end();
        script += n == c.slow ? "UPDATE Item /* slow */ SET Price = 99 WHERE ItemCode = 'A100';\r\n"
                  : fails     ? "DELETE FROM Nowhere WHERE Id = " + std::to_string(n) + ";\r\n"
                          : "INSERT INTO Customer VALUES ('S" + std::to_string(n) + "', 'Slow', 'York');\r\n";
    }
    WriteBytes(script_, script);
    OpenMainWindow();
    Browse(script_);
    session().PressRun();

    // About a second after Run, and well before the slow statement returns.
    const HWND progress = ProgressWindow(std::chrono::seconds(3));
    ASSERT_NE(progress, nullptr) << Printable(session().DescribeWindows());
    ASSERT_TRUE(WaitUntil([&] { return Executes() == static_cast<std::size_t>(c.slow - 1); }, 3s));
    const HWND stop = ChildByText(progress, L"Stop");
    ASSERT_NE(stop, nullptr);
    const std::wstring statement = L"Statement " + std::to_wstring(c.slow);
    EXPECT_TRUE(WaitUntil([&] { return ChildByText(progress, statement) != nullptr; }, 3s))
        << "the window does not show the statement under way";
    // The time taken counts on while the statement runs.
    EXPECT_TRUE(WaitUntil([&] { return ChildByText(progress, L"0:02") != nullptr; }, 5s));
    // Asked to paint again, as when a window that covered it goes, it does so while the statement runs.
    RedrawWindow(progress, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    EXPECT_TRUE(WaitUntil(
        [&] { return !GetUpdateRect(progress, nullptr, FALSE) && !GetUpdateRect(stop, nullptr, FALSE); }, 2s))
        << "the window does not paint while the statement runs";
    if (!c.in_process) {
        // The run's thread waits in COM's call loop, which paints its windows too.
        const HWND main_window = session().MainWindow();
        RedrawWindow(main_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        EXPECT_TRUE(WaitUntil([&] { return !GetUpdateRect(main_window, nullptr, FALSE); }, 2s))
            << "the main window does not paint during a call to the host's process";
    }
    if (c.mouse) {
        MouseClickAt(CentreOf(stop));
    } else {
        Click(stop);
    }
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(stop); }, 2s)) << "Stop was not taken";
    EXPECT_NE(ChildByText(progress, L"Stopping after statement " + std::to_wstring(c.slow)), nullptr)
        << Printable(session().DescribeWindows());
    EXPECT_EQ(Executes(), static_cast<std::size_t>(c.slow - 1)) << "the slow statement was over before Stop";

    const MessageBoxContent box = session().WaitForBox(kProgramTitle, kLongRun);
    EXPECT_FALSE(IsWindow(progress)) << "the progress window outlived the run";
    const std::wstring stopped =
        L"The script was stopped before statement " + std::to_wstring(c.slow + 1) + L".";
    std::string log;
    for (const int n : c.failing) {
        log += "SQL Statement:" + std::string(n == 1 ? "" : "\r\n") +
               "DELETE FROM Nowhere WHERE Id = " + std::to_string(n) +
               "\r\nError:[SQLite]no such table: Nowhere (1)" + kSeparator + "\r\n";
    }
    if (c.failing.empty()) {
        EXPECT_EQ(box.text, stopped);
        EXPECT_FALSE(ReadBytes(log_).has_value()) << "a log with no failure";
    } else {
        EXPECT_EQ(box.text, stopped + L"\r\n" + LogWrittenText(log_));
        EXPECT_EQ(ReadBytes(log_), log + Printable(stopped) + "\r\n");
    }
    // The slow statement finished; none after it ran.
    EXPECT_EQ(Executes(), static_cast<std::size_t>(c.slow));
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"99.0");
    session().Ok(box);
    Close();
}

const SlowStatementCase kSlowStatementCases[] = {
    {"ThirdOfManyAfterFailures", 3, {1, 2}, false, false, false},
    {"First", 1, {}, false, false, false},
    {"ThirdWithARealClick", 3, {2}, true, false, false},
    {"ThirdWithARealClickOnABusyMachine", 3, {1}, true, false, true},
    {"ThirdInProcessWithARealClick", 3, {2}, true, true, false},
    {"ThirdInProcessOnABusyMachine", 3, {1, 2}, true, true, true},
    {"FirstInProcess", 1, {}, false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SlowStatementTest, testing::ValuesIn(kSlowStatementCases), rss::CaseName());

TEST_F(LongRunTest, AShortRunShowsNoProgressWindow) {
    MakeSlowCompany(0);
    WriteBytes(script_, Inserts(3));
    OpenMainWindow();
    Browse(script_);
    session().PressRun();
    bool progress_seen = false;
    HWND box = nullptr;
    WaitUntil([&] {
        progress_seen = progress_seen || !TopWindows(session().process_id(), kProgressClass).empty();
        box = session().WaitForMessageBox(kProgramTitle, std::chrono::milliseconds(0));
        return box != nullptr;
    });
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(progress_seen);
    EXPECT_EQ(ReadMessageBox(box).text, L"Operation completed");
    session().Ok(ReadMessageBox(box));
    Close();
}

TEST_F(LongRunTest, RealClicksOnRunCloseAndTheCloseBoxDuringARunDoNothing) {
    MakeSlowCompany(150);
    WriteBytes(script_, Inserts(20));
    OpenMainWindow();
    Browse(script_);
    const HWND main_window = session().MainWindow();
    const HWND run = ChildById(main_window, kRunId);
    session().PressRun();
    const HWND progress = ProgressWindow();
    ASSERT_NE(progress, nullptr);
    // Out of the way, as a user may drag it, so that the clicks land on the main window.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(progress, nullptr, work.right - 400, work.bottom - 200, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The hourglass stays over the main window, which takes no input; the progress window has the arrow.
    const HCURSOR over_main = CursorAt(CentreOf(main_window));
    const HCURSOR over_progress = CursorAt(CentreOf(progress));
    for (const POINT at : {CentreOf(run), CentreOf(ChildById(main_window, kCloseId)),
                           CentreOf(ChildById(main_window, kBrowseId)), CloseBoxOf(main_window)}) {
        MouseClickAt(at);
        Sleep(100);
    }
    EXPECT_TRUE(IsWindow(progress)) << "the clicks came after the run";
    EXPECT_NE(over_main, over_progress) << "the main window shows the arrow during the run";

    const MessageBoxContent box = session().WaitForBox(kProgramTitle, kLongRun);
    EXPECT_EQ(box.text, L"Operation completed");
    session().Ok(box);
    // Nothing that was clicked during the run acts now either.
    Sleep(500);
    EXPECT_TRUE(session().IsRunning());
    EXPECT_EQ(TopWindows(session().process_id()), std::vector<HWND>{main_window});
    EXPECT_EQ(Executes(), 21u) << "a statement ran twice";
    EXPECT_TRUE(JournalLinesWith(L"CloseCompany").empty());
    EXPECT_EQ(CursorAt(CentreOf(main_window)), over_progress) << "the hourglass outlived the run";
    // Pressing Run gave it the focus, and there the focus is again.
    EXPECT_TRUE(WaitUntil([&] { return FocusedWindow(main_window) == run; }))
        << "the focus is on " << Printable(WindowText(FocusedWindow(main_window)));
    // The same clicks act once the run is over.
    MouseClickAt(CentreOf(ChildById(main_window, kBrowseId)));
    const HWND dialog = session().WaitForDialog(L"Select SQL Script File");
    ASSERT_NE(dialog, nullptr) << "a real click does not reach the window";
    Answer(dialog, IDCANCEL);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    Close();
}

TEST_F(LongRunTest, AProgramKilledPartWayLeavesEveryWholeRecordInTheLog) {
    MakeSlowCompany(100);
    std::string script;
    for (int n = 1; n <= 40; ++n) {
        script += "DELETE FROM Nowhere WHERE Id = " + std::to_string(n) + ";\r\n";
    }
    WriteBytes(script_, script);
    OpenMainWindow();
    Browse(script_);
    session().PressRun();
    ASSERT_TRUE(WaitUntil([&] { return Executes() >= 8; }, std::chrono::seconds(60)));
    TerminateProcess(session().process(), 9);
    WaitForSingleObject(session().process(), 10000);
    const std::size_t executed = Executes();
    // The killed program never let go of the host's objects: its server is ended here.
    StopHostServer(BuildFolder() + L"\\standin\\standin_host.exe");

    const std::string log = ReadBytes(log_).value_or("");
    std::size_t records = 0;
    std::size_t at = 0;
    while (at < log.size()) {
        const std::string record = "SQL Statement:" + std::string(records == 0 ? "" : "\r\n") +
                                   "DELETE FROM Nowhere WHERE Id = " + std::to_string(records + 1) +
                                   "\r\nError:[SQLite]no such table: Nowhere (1)" + kSeparator + "\r\n";
        ASSERT_EQ(log.compare(at, record.size(), record), 0) << "record " << records + 1 << " is not whole";
        at += record.size();
        ++records;
    }
    // The piece under way at the kill may have failed without its record being written.
    EXPECT_GE(records + 1, executed);
    EXPECT_LE(records, executed);
    EXPECT_GE(records, 7u);
}

TEST_F(LongRunTest, AScriptNamedOnTheCommandLineIsInTheLabelAndRunsOnlyWithRun) {
    MakeSlowCompany(0);
    WriteBytes(script_, "UPDATE Item SET Price = 20 WHERE ItemCode = 'A100';\r\n");
    Start(L"\"" + script_ + L"\"");
    const HWND main_window = session().MainWindow();
    EXPECT_EQ(WindowText(ChildById(main_window, kLabel1Id)), script_);
    Sleep(300);
    EXPECT_EQ(Executes(), 0u) << "the script ran before Run";
    const MessageBoxContent box = Run();
    EXPECT_EQ(box.text, L"Operation completed");
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"20.0");
    Close();
}

TEST_F(LongRunTest, AFileDroppedOnTheWindowIsInTheLabelAndRunsOnlyWithRun) {
    MakeSlowCompany(0);
    WriteBytes(script_, "UPDATE Item SET Price = 30 WHERE ItemCode = 'A100';\r\n");
    const HWND main_window = OpenMainWindow();
    DropFile(session().process(), main_window, script_);
    EXPECT_TRUE(WaitUntil([&] { return WindowText(ChildById(main_window, kLabel1Id)) == script_; }))
        << Printable(WindowText(ChildById(main_window, kLabel1Id)));
    Sleep(300);
    EXPECT_EQ(Executes(), 0u) << "the script ran before Run";
    EXPECT_EQ(Run().text, L"Operation completed");
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"30.0");
    Close();
}

}  // namespace
}  // namespace e2e
