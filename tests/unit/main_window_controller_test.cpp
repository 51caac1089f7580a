/*
 * Drives the main window through fakes and checks what it does. Clicks are queued on the window by
 * button index, picks, cancels and failures are queued on the file picker, and drops and per-pass
 * hooks are also queued. After each run the tests check the journal of platform events, the label
 * caption and the exit code. In these tests, RunProgram gives no exit code when the queue runs out
 * and the window is closed by its close box. It gives a code when the program reaches End. Handler
 * failures show a run-time error box and end with a non-zero code.
 */
#include "app/main_window_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "case_name.h"
#include "program_fixture.h"

namespace rss {
namespace {

using testing::ElementsAre;

// Button indices as the window reports them in journal lines such as "MainWindow click cmd(0)".
constexpr std::int16_t kBrowse = 0;
constexpr std::int16_t kRun = 1;
constexpr std::int16_t kClose = 2;
// Journal line of the picker call, carrying the filter and the dialog title.
constexpr auto kPick = R"(PickFileToOpen "sql|*.sql" "Select SQL Script File")";

using MainWindowControllerTest = ProgramFixture;

// The second browse is cancelled, and the label becomes empty rather than keeping the first path.
TEST_F(MainWindowControllerTest, BrowseThenCancelEmptiesTheLabel) {
    platform_.picker.QueuePick(u"C:\\x\\a.sql");
    platform_.picker.QueueCancel();
    platform_.main_window.QueueClick(kBrowse);
    platform_.main_window.QueueClick(kBrowse);
    // The queue runs out, the window is closed by its close box and nothing reaches End, so there
    // is no exit code.
    EXPECT_EQ(RunProgram(), std::nullopt);
    // Only picker and window events are kept, so the pointer, file and host lines do not
    // interleave here.
    EXPECT_THAT(platform_.journal().Lines({fakes::EventKind::kPicker, fakes::EventKind::kWindow}),
                ElementsAre("MainWindow.ShowModal", "MainWindow click cmd(0)", kPick,
                            R"(MainWindow.Label1 = "C:\x\a.sql")", "MainWindow click cmd(0)", kPick,
                            R"(MainWindow.Label1 = "")", "MainWindow closed by its close box"));
    EXPECT_EQ(platform_.main_window.Label1Caption(), u"");
}

// Each pick overwrites the caption, so only the last one, D:\b.sql, remains.
TEST_F(MainWindowControllerTest, SecondPickReplacesTheFirst) {
    platform_.picker.QueuePick(u"C:\\x\\a.sql");
    platform_.picker.QueuePick(u"D:\\b.sql");
    platform_.main_window.QueueClick(kBrowse);
    platform_.main_window.QueueClick(kBrowse);
    RunProgram();
    EXPECT_EQ(platform_.main_window.Label1Caption(), u"D:\\b.sql");
}

// The run path traced in order: the file check on the caption, the hourglass pointer, the window
// disabled, the read, the company's DAL and its connection, and Execute with the text "A" passed
// by reference followed by CRLF. Then the window is re-enabled, the pointer is restored and the
// completion box is shown.
TEST_F(MainWindowControllerTest, RunHandsTheLabelsTextToTheRunner) {
    platform_.files.AddFile(u"C:\\x\\fix.sql", "A");
    platform_.picker.QueuePick(u"C:\\x\\fix.sql");
    platform_.main_window.QueueClick(kBrowse);
    platform_.main_window.QueueClick(kRun);
    EXPECT_EQ(RunProgram(), std::nullopt);
    // LinesFrom starts the list at the run click, dropping the browse and show lines before it.
    EXPECT_THAT(
        LinesFrom("MainWindow click cmd(1)"),
        ElementsAre("MainWindow click cmd(1)", R"(IsNormalFile "C:\x\fix.sql")", "Pointer Hourglass",
                    "MainWindow disabled", R"(ReadAll "C:\x\fix.sql")", "Company.DAL", "DAL.Connection",
                    R"(Connection.Execute(&"A\r\n"))", "MainWindow enabled", "Pointer Default",
                    R"(Box "Operation completed" ("Run SQL Script", Ok, Information) -> Ok)",
                    "MainWindow closed by its close box"));
}

// The caption keeps its surrounding spaces, so the check receives " C:\x\fix.sql ". The file is
// not found, so there is no read or Execute, only the box.
TEST_F(MainWindowControllerTest, RunHandsTheLabelsTextOverUntrimmed) {
    platform_.files.AddFile(u"C:\\x\\fix.sql", "A");
    platform_.main_window.QueueAction([&] { platform_.main_window.SetLabel1Caption(u" C:\\x\\fix.sql "); });
    platform_.main_window.QueueClick(kRun);
    RunProgram();
    EXPECT_THAT(LinesFrom("MainWindow click cmd(1)"),
                ElementsAre("MainWindow click cmd(1)", R"(IsNormalFile " C:\x\fix.sql ")",
                            R"(Box "That file does not exist." ("Run SQL Script", Ok, Information) -> Ok)",
                            "MainWindow closed by its close box"));
}

// With an empty caption, the only result of a run is the box asking for a file.
TEST_F(MainWindowControllerTest, RunBeforeBrowseAsksForAFile) {
    platform_.main_window.QueueClick(kRun);
    EXPECT_EQ(RunProgram(), std::nullopt);
    EXPECT_THAT(LinesFrom("MainWindow click cmd(1)"),
                ElementsAre("MainWindow click cmd(1)",
                            R"(Box "Please select a file." ("Run SQL Script", Ok, Information) -> Ok)",
                            "MainWindow closed by its close box"));
}

// Close is queued before run, and the program ends inside the close handler, so the run click is
// never handled and the code is 0. The order is fixed: unload, CloseCompany, release the company,
// release the application, End.
TEST_F(MainWindowControllerTest, CloseUnloadsThenClosesTheCompanyOnceThenReleasesAndEnds) {
    platform_.main_window.QueueClick(kClose);
    platform_.main_window.QueueClick(kRun);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_THAT(LinesFromToEnd("MainWindow click cmd(2)"),
                ElementsAre("MainWindow click cmd(2)", "MainWindow.Unload", "App.CloseCompany()",
                            "Release Company", "Release App", "End 0"));
    // CloseCompany is called exactly once, even though the close path also unloads the window.
    EXPECT_EQ(host_.application->CallCount(u"CloseCompany"), 1);
}

// One failing handler: a name for the test and for PrintTo, the setup that makes a host or
// platform call fail, the button whose click triggers it, and the expected box text.
struct HandlerFailureCase {
    const char* name;
    std::function<void(fakes::FakePlatform&, fakes::FakeHost&)> arrange;
    std::int16_t click;
    TextView box_text;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const HandlerFailureCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class MainWindowHandlerFailureTest : public MainWindowControllerTest,
                                     public testing::WithParamInterface<HandlerFailureCase> {};

// The failing handler ends the program, so the last box is the critical run-time error and the
// window never reaches its close box.
TEST_P(MainWindowHandlerFailureTest, ShowsTheRunTimeErrorAndEndsWithNonZeroCode) {
    GetParam().arrange(platform_, host_);
    platform_.main_window.QueueClick(GetParam().click);
    const std::optional<int> exit_code = RunProgram();
    // This is an assert, because the next line dereferences the optional.
    ASSERT_TRUE(exit_code.has_value());
    EXPECT_NE(*exit_code, 0);
    ASSERT_FALSE(platform_.boxes.shown().empty());
    const fakes::ShownBox& box = platform_.boxes.shown().back();
    EXPECT_EQ(box.text, GetParam().box_text);
    EXPECT_EQ(box.title, u"Run SQL Script");
    EXPECT_EQ(box.buttons, Buttons::kOk);
    EXPECT_EQ(box.icon, Icon::kCritical);
    EXPECT_THAT(platform_.journal().Lines(),
                testing::Not(testing::Contains("MainWindow closed by its close box")));
}

// The box text for 0x80004005 shows the number read as signed 32-bit, -2147467259, then its hex in
// parentheses, a blank line and the description.
const HandlerFailureCase kHandlerFailureCases[] = {
    {"CloseCompanyFails",
     [](fakes::FakePlatform&, fakes::FakeHost& host) {
         // CloseCompany fails inside the close handler.
         host.application->On(u"CloseCompany").Fails(0x80004005, u"Unspecified error");
     },
     kClose, u"Run-time error '-2147467259 (80004005)':\r\n\r\nUnspecified error"},
    {"OpenFileDialogFails",
     [](fakes::FakePlatform& platform, fakes::FakeHost&) {
         // The picker fails inside the browse handler.
         platform.picker.QueueFailure(0x80004005, u"Unspecified error");
     },
     kBrowse, u"Run-time error '-2147467259 (80004005)':\r\n\r\nUnspecified error"},
};

// CaseName() supplies the per-instance test names.
INSTANTIATE_TEST_SUITE_P(Cases,
                         MainWindowHandlerFailureTest,
                         testing::ValuesIn(kHandlerFailureCases),
                         CaseName());

// A failing CloseCompany still releases the company and the application before End. The error box
// comes between CloseCompany and the releases, and the code is 1.
TEST_F(MainWindowControllerTest, FailingCloseCompanyStillReleasesTheHostBeforeTheEnd) {
    host_.application->On(u"CloseCompany").Fails(0x80004005, u"Unspecified error");
    platform_.main_window.QueueClick(kClose);
    EXPECT_EQ(RunProgram(), 1);
    EXPECT_THAT(
        LinesFromToEnd("MainWindow click cmd(2)"),
        ElementsAre("MainWindow click cmd(2)", "MainWindow.Unload", "App.CloseCompany()",
                    testing::StartsWith("Box \"Run-time error"), "Release Company", "Release App", "End 1"));
}

// The script "A;B" runs as two pieces, so one run gives exactly two Execute calls. A third call
// would mean a click started a second run.
TEST_F(MainWindowControllerTest, WhileARunGoesOnTheButtonsAndADropDoNothing) {
    platform_.files.AddFile(u"C:\\x\\fix.sql", "A;B");
    platform_.main_window.QueueAction([&] { platform_.main_window.SetLabel1Caption(u"C:\\x\\fix.sql"); });
    platform_.main_window.QueueClick(kRun);
    // This test relies on the second event pass falling inside the run. There it sends all three
    // clicks and a drop straight to the window's event sink, bypassing the queue.
    platform_.events.OnPass([&](int pass) {
        if (pass == 2) {
            MainWindowEvents& events = *platform_.main_window.events();
            for (const std::int16_t index : {kBrowse, kRun, kClose}) {
                events.OnCommandClick(index);
            }
            events.OnFileDropped(u"C:\\x\\other.sql");
        }
    });
    EXPECT_EQ(RunProgram(), std::nullopt);
    // No picker lines means the browse click did nothing.
    EXPECT_THAT(platform_.journal().Lines({fakes::EventKind::kPicker}), ElementsAre());
    // No unload means the close click did nothing, and the unchanged caption means the drop did
    // nothing.
    EXPECT_EQ(platform_.main_window.unload_count(), 0);
    EXPECT_EQ(platform_.main_window.Label1Caption(), u"C:\\x\\fix.sql");
    EXPECT_EQ(host_.connection->CallCount(u"Execute"), 2) << "a second run started";
}

// Two runs of a one-piece script give two Execute calls. The window is enabled again after each
// run and still closes through a single unload.
TEST_F(MainWindowControllerTest, AfterARunTheWindowWorksAsBefore) {
    platform_.files.AddFile(u"C:\\x\\fix.sql", "A");
    platform_.picker.QueuePick(u"C:\\x\\fix.sql");
    platform_.main_window.QueueClick(kBrowse);
    platform_.main_window.QueueClick(kRun);
    platform_.main_window.QueueClick(kRun);
    platform_.main_window.QueueClick(kClose);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(host_.connection->CallCount(u"Execute"), 2);
    EXPECT_EQ(platform_.main_window.unload_count(), 1);
    EXPECT_TRUE(platform_.main_window.enabled());
}

// A drop sets the caption as a pick would, but it does not start a run.
TEST_F(MainWindowControllerTest, ADroppedFileStandsInTheLabelAsAPickedOneWould) {
    platform_.main_window.QueueDrop(u"C:\\x\\dropped.sql");
    RunProgram();
    EXPECT_EQ(platform_.main_window.Label1Caption(), u"C:\\x\\dropped.sql");
    EXPECT_EQ(host_.connection->CallCount(u"Execute"), 0) << "a drop ran the script";
}

// Builds its own Program from a parsed command line instead of using RunProgram. The named path is
// set on the label right after ShowModal, and nothing runs.
TEST_F(MainWindowControllerTest, AScriptNamedOnTheCommandLineStandsInTheLabelAndDoesNotRun) {
    Program program(platform_.platform(), ParseCommandLine(u"RunSqlScript.exe C:\\x\\named.sql"));
    fakes::ExitCodeOf([&] { program.Run(); });
    EXPECT_THAT(platform_.journal().Lines({fakes::EventKind::kWindow}),
                ElementsAre("MainWindow.ShowModal", R"(MainWindow.Label1 = "C:\x\named.sql")",
                            "MainWindow closed by its close box"));
    EXPECT_EQ(host_.connection->CallCount(u"Execute"), 0);
}

}  // namespace
}  // namespace rss
