// Runs from a batch file or a deployment tool: /run runs the script named on the command line at once
// and ends with an exit code that tells how it went; /quiet does it with no window and no box, telling
// the console instead; a wrong command line ends before the host is started.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "case_name.h"
#include "fakes/fake_host.h"
#include "fakes/fake_platform.h"

namespace rss {
namespace {

using namespace std::chrono_literals;
using fakes::EventKind;
using fakes::FakeHost;
using fakes::FakePlatform;
using testing::ElementsAre;
using testing::ElementsAreArray;
using LineList = std::vector<std::string>;

// The command lines below name this same path, and the fake files are keyed by it.
const Text kScript = u"C:\\x\\fix.sql";
constexpr TextView kRunCommand = u"RunSqlScript.exe C:\\x\\fix.sql /run";
constexpr TextView kQuietCommand = u"RunSqlScript.exe C:\\x\\fix.sql /run /quiet";
// QuietRefusalTest expects no object to be created under this class id.
constexpr TextView kAdoConnectionClassId = u"{00000514-0000-0010-8000-00AA006D2EA4}";
// This is the journal line for an OpenCompany call with three empty strings after the path.
// QuietRefusalTest requires every OpenCompany line to match it. The /company test requires it to
// be absent.
const std::string kOpenEmpty = R"(App.OpenCompany(&"C:\Data\Clearwater.smc", "", &"", &""))";
// This is the box text for a run in which some statements failed. It names C:\x\fix.log, which is
// the script's folder and name with .log in place of .sql.
const Text kLogged =
    u"Errors were copied to a log file.  Please see C:\\x\\fix.log for details.\r\n"
    u"NOTE: Certain errors are expected.";

class UnattendedRunTest : public testing::Test {
protected:
    // The program started with `command_line`; its exit code, or nothing when Run returned.
    std::optional<int> RunProgram(TextView command_line) {
        Program program(platform_.platform(), ParseCommandLine(command_line));
        // ExitCodeOf runs the lambda and returns a value only when the program ended through an
        // exit. The EXPECT on Run's result therefore applies only when Run returns normally.
        return fakes::ExitCodeOf([&] { EXPECT_EQ(program.Run(), 0); });
    }
    // Release events are left out, so the expected lines do not depend on when objects are
    // released.
    LineList Lines() { return platform_.journal().LinesWithout({EventKind::kRelease}); }
    // The journal's last `count` lines, releases left out.
    LineList LastLines(std::size_t count) {
        const LineList lines = Lines();
        // min keeps the start inside the list. For example, with 2 lines and count 3 the whole
        // list of 2 is returned. The cast lets the count be subtracted from an iterator.
        return {lines.end() - static_cast<std::ptrdiff_t>(std::min(count, lines.size())), lines.end()};
    }

    FakePlatform platform_;
    // host_ is built on platform_, so platform_ must stay declared first to be constructed first.
    FakeHost host_{platform_};
};

// How a run comes out, and the box that tells it.
struct OutcomeCase {
    const char* name;
    // arrange sets up the fakes before the run. box is the expected text and exit_code the
    // expected end code.
    std::function<void(FakePlatform&, FakeHost&)> arrange;
    Text box;
    int exit_code;
};

void PrintTo(const OutcomeCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

// The outcomes cover codes 0 to 3: 0 when every statement succeeds, 1 when some fail and are
// logged, 2 when reading breaks part way, and 3 when the script cannot be read at all.
const OutcomeCase kOutcomeCases[] = {
    {"EveryStatementSucceeds",
     [](FakePlatform& platform, FakeHost&) {
         platform.files.AddFile(kScript, "A;B");
         // Long enough for the progress window.
         platform.clock.StepEachReading(1000ms);
     },
     u"Operation completed", 0},
    {"SomeFail",
     [](FakePlatform& platform, FakeHost& host) {
         platform.files.AddFile(kScript, "A;B");
         // Only the second Execute fails, so statement B fails after A succeeds.
         host.connection->On(u"Execute", 2).Fails(0x80040E37, u"Invalid object name 'Nowhere'.");
     },
     kLogged, 1},
    {"ReadOnlyPartWay",
     [](FakePlatform& platform, FakeHost&) {
         platform.files.AddFile(kScript, "A;\r\nB;\r\nC;\r\n");
         // With reads capped at four bytes, the first read holds exactly "A;\r\n" and fails past
         // byte 4. Statement 1 therefore completes before the box reports the break.
         platform.files.LimitReadsTo(4);
         platform.files.FailReadsPast(kScript, 4, 0x80070040, u"The network name is gone.", 2);
     },
     u"The script could not be read after statement 1.\r\nThe network name is gone.", 2},
    {"NoScriptThere", [](FakePlatform&, FakeHost&) {}, u"That file does not exist.", 3},
    {"ScriptUnreadable",
     [](FakePlatform& platform, FakeHost&) {
         platform.files.FailReads(kScript, 0x80070005, u"Access is denied.");
     },
     u"The script C:\\x\\fix.sql could not be read:\r\nAccess is denied.", 3},
};

class RunOutcomeExitCodeTest : public UnattendedRunTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(RunOutcomeExitCodeTest, RunShowsTheBoxThenClosesWithTheOutcomesCode) {
    GetParam().arrange(platform_, host_);
    EXPECT_EQ(RunProgram(kRunCommand), GetParam().exit_code);
    // Exactly one box is shown, and it is the one that reports the outcome.
    ASSERT_EQ(platform_.boxes.shown().size(), 1u);
    EXPECT_EQ(platform_.boxes.shown().front().text, GetParam().box);
    // The window shows the script path in Label1, and the program clicks button 1 itself. No user
    // input is needed.
    EXPECT_THAT(platform_.journal().Lines({EventKind::kWindow}),
                testing::IsSupersetOf({"MainWindow.ShowModal", R"(MainWindow.Label1 = "C:\x\fix.sql")",
                                       "MainWindow.PostClick(1)", "MainWindow click cmd(1)"}));
    // With a window, the run ends by unloading it, then closing the company, then the End line
    // with the outcome's code.
    EXPECT_THAT(LastLines(3), ElementsAre("MainWindow.Unload", "App.CloseCompany()",
                                          "End " + std::to_string(GetParam().exit_code)));
    EXPECT_TRUE(platform_.console.lines().empty());
}

TEST_P(RunOutcomeExitCodeTest, QuietTellsTheConsoleWhatTheBoxWouldHaveSaid) {
    GetParam().arrange(platform_, host_);
    EXPECT_EQ(RunProgram(kQuietCommand), GetParam().exit_code);
    // The same message is written to the console, its line breaks folded by OnOneLine.
    EXPECT_THAT(platform_.console.lines(), ElementsAre(OnOneLine(GetParam().box)));
    EXPECT_TRUE(platform_.boxes.shown().empty());
    // Window, pointer and box events are filtered out of the journal together, so any one of them
    // makes the list non-empty.
    EXPECT_THAT(platform_.journal().Lines({EventKind::kWindow, EventKind::kPointer, EventKind::kBox}),
                testing::IsEmpty())
        << "a window, a box or the hourglass showed";
    // There is no MainWindow.Unload before closing the company, because no window was shown.
    EXPECT_THAT(LastLines(2),
                ElementsAre("App.CloseCompany()", "End " + std::to_string(GetParam().exit_code)));
}

INSTANTIATE_TEST_SUITE_P(Cases, RunOutcomeExitCodeTest, testing::ValuesIn(kOutcomeCases), CaseName());

TEST_F(UnattendedRunTest, AStoppedRunEndsWithTwo) {
    platform_.files.AddFile(kScript, "A;B;C");
    platform_.clock.StepEachReading(1000ms);
    // The first Execute ticks the progress thread and presses Stop. Statement 2 is never sent, and
    // the code is 2, the same as a read that broke part way.
    host_.connection->On(u"Execute", 1).Does([&](std::span<Argument>) {
        platform_.progress_thread.Tick();
        platform_.progress_window.PressStop();
    });
    EXPECT_EQ(RunProgram(kRunCommand), 2);
    ASSERT_EQ(platform_.boxes.shown().size(), 1u);
    EXPECT_EQ(platform_.boxes.shown().front().text, u"The script was stopped before statement 2.");
    EXPECT_EQ(host_.connection->CallCount(u"Execute"), 1);
}

TEST_F(UnattendedRunTest, RunIsPressedOnceTheWindowIsUpBeforeAnythingTheUserDoes) {
    platform_.files.AddFile(kScript, "A");
    platform_.main_window.QueueClick(0);
    EXPECT_EQ(RunProgram(kRunCommand), 0);
    // This is the exact window and picker sequence. The program's own click on button 1 follows
    // the label, the window is disabled for the run and enabled after it, and no click on button 0
    // appears.
    EXPECT_THAT(platform_.journal().Lines({EventKind::kWindow, EventKind::kPicker}),
                ElementsAre("MainWindow.ShowModal", R"(MainWindow.Label1 = "C:\x\fix.sql")",
                            "MainWindow.PostClick(1)", "MainWindow click cmd(1)", "MainWindow disabled",
                            "MainWindow enabled", "MainWindow.Unload"));
}

struct UncaughtCase {
    const char* name;
    TextView command_line;
    // These are the boxes and console lines expected for each mode.
    int boxes;
    int console_lines;
};

void PrintTo(const UncaughtCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class UncaughtFailureDuringTheRunTest : public UnattendedRunTest,
                                        public testing::WithParamInterface<UncaughtCase> {};

TEST_P(UncaughtFailureDuringTheRunTest, EndsWithTwoAsAStoppedRun) {
    platform_.files.AddFile(kScript, "A;B;C");
    // The second Execute throws std::bad_alloc, which is not a host error. The run still ends with
    // 2, and the third statement is never executed.
    host_.connection->On(u"Execute", 2).Does([](std::span<Argument>) { throw std::bad_alloc(); });
    EXPECT_EQ(RunProgram(GetParam().command_line), 2);
    EXPECT_EQ(platform_.boxes.shown().size(), static_cast<std::size_t>(GetParam().boxes));
    EXPECT_EQ(platform_.console.lines().size(), static_cast<std::size_t>(GetParam().console_lines));
    // The loop only has lines to check in the Quiet case.
    for (const Text& line : platform_.console.lines()) {
        EXPECT_EQ(line, u"Run-time error '7': Out of memory");
    }
    EXPECT_EQ(host_.connection->CallCount(u"Execute"), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         UncaughtFailureDuringTheRunTest,
                         testing::Values(UncaughtCase{"Run", kRunCommand, 1, 0},
                                         UncaughtCase{"Quiet", kQuietCommand, 0, 1}),
                         CaseName());

// This makes the host's OpenCompany fail with the given number and description.
void RefuseOpen(FakeHost& host, std::uint32_t number, TextView description) {
    host.application->On(u"OpenCompany").Fails(number, Text(description));
}

// The company not opened under /quiet: what the host answered, how often it was asked to open the
// company, and what the console is told.
struct QuietRefusalCase {
    const char* name;
    std::function<void(FakePlatform&, FakeHost&)> arrange;
    // opens is how many OpenCompany calls the host should see.
    int opens;
    TextView line;
};

void PrintTo(const QuietRefusalCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

// With no LastCompanyFile, or when the application object cannot be created or begun, OpenCompany
// is never called. Each refusal by the host is asked once and not retried. The console gets the
// host's description, and every case ends with 4.
const QuietRefusalCase kQuietRefusalCases[] = {
    {"NoLastCompanyFile",
     [](FakePlatform& platform, FakeHost&) {
         platform.registry.Remove(fakes::FakeRegistry::kCurrentUser, u"Software\\Ferncastle",
                                  u"LastCompanyFile");
     },
     0, u"Please run Stockmere before running this utility"},
    {"LoginDemanded",
     [](FakePlatform&, FakeHost& host) {
         RefuseOpen(host, 0x8004023D, u"A user name and password are required.");
     },
     1, u"A user name and password are required."},
    {"AdminLoggedIn",
     [](FakePlatform&, FakeHost& host) {
         RefuseOpen(host, 0x80040202, u"The admin user is currently logged in.");
     },
     1, u"The admin user is currently logged in."},
    {"OtherRefusal",
     [](FakePlatform&, FakeHost& host) { RefuseOpen(host, 0x80004005, u"The company file is locked."); }, 1,
     u"The company file is locked."},
    {"HostMissing",
     [](FakePlatform& platform, FakeHost&) {
         // The creation fails with an empty description, yet the console still gets a full
         // run-time error line.
         platform.objects.FailCreation(u"VOZuz4.Application", 0x800401F3, u"");
     },
     0, u"Run-time error '429': ActiveX component can't create object"},
    {"BeginApplicationFails",
     [](FakePlatform&, FakeHost& host) {
         // The line shows the number both ways: 0x80004005 read as a signed 32-bit value is
         // -2147467259.
         host.application->On(u"BeginApplication").Fails(0x80004005, u"Unspecified error");
     },
     0, u"Run-time error '-2147467259 (80004005)': Unspecified error"},
};

class QuietRefusalTest : public UnattendedRunTest, public testing::WithParamInterface<QuietRefusalCase> {};

TEST_P(QuietRefusalTest, EndsWithFourAndChangesNothing) {
    platform_.files.AddFile(kScript, "A");
    GetParam().arrange(platform_, host_);
    EXPECT_EQ(RunProgram(kQuietCommand), 4);
    EXPECT_THAT(platform_.console.lines(), ElementsAre(GetParam().line));
    EXPECT_TRUE(platform_.boxes.shown().empty());
    // No login dialog, main window or connection may appear.
    EXPECT_EQ(platform_.login_dialogs.created_count(), 0);
    EXPECT_EQ(platform_.main_window.shown_count(), 0);
    EXPECT_EQ(platform_.objects.CreationCount(Text(kAdoConnectionClassId)), 0)
        << "the administrator was signed out";
    // OpenCompany may only have been called with empty credentials.
    for (const std::string& line : Lines()) {
        if (line.starts_with("App.OpenCompany")) {
            EXPECT_EQ(line, kOpenEmpty) << "credentials were tried";
        }
    }
    EXPECT_EQ(host_.application->CallCount(u"OpenCompany"), GetParam().opens);
    EXPECT_EQ(host_.connection->CallCount(u"Execute"), 0);
    // The End line is the last in the journal, so nothing runs after the refusal.
    EXPECT_EQ(Lines().back(), "End 4");
}

INSTANTIATE_TEST_SUITE_P(Cases, QuietRefusalTest, testing::ValuesIn(kQuietRefusalCases), CaseName());

// The company not opened with /run: what the host answered and the user did.
struct RunRefusalCase {
    const char* name;
    std::function<void(FakePlatform&, FakeHost&)> arrange;
};

void PrintTo(const RunRefusalCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

// LoginCancelled has the user cancel the login dialog. AdminNotLoggedOut has the user answer No to
// the box. The other cases need no answer.
const RunRefusalCase kRunRefusalCases[] = {
    {"NoLastCompanyFile",
     [](FakePlatform& platform, FakeHost&) {
         platform.registry.Remove(fakes::FakeRegistry::kCurrentUser, u"Software\\Ferncastle",
                                  u"LastCompanyFile");
     }},
    {"LoginCancelled",
     [](FakePlatform& platform, FakeHost& host) {
         RefuseOpen(host, 0x8004023D, u"A user name and password are required.");
         platform.login_dialogs.ExpectDialog().ClickCancel();
     }},
    {"AdminNotLoggedOut",
     [](FakePlatform& platform, FakeHost& host) {
         RefuseOpen(host, 0x80040202, u"The admin user is currently logged in.");
         platform.boxes.QueueAnswer(Answer::kNo);
     }},
    {"OtherRefusal",
     [](FakePlatform&, FakeHost& host) { RefuseOpen(host, 0x80004005, u"The company file is locked."); }},
    {"HostMissing", [](FakePlatform& platform,
                       FakeHost&) { platform.objects.FailCreation(u"VOZuz4.Application", 0x800401F3, u""); }},
};

class RunRefusalTest : public UnattendedRunTest, public testing::WithParamInterface<RunRefusalCase> {};

// The box count is not checked because it differs between cases. The test checks that no window
// appeared, no statement ran and the console stayed empty.
TEST_P(RunRefusalTest, EndsWithFourOnceTheUserHasSeenWhy) {
    platform_.files.AddFile(kScript, "A");
    GetParam().arrange(platform_, host_);
    EXPECT_EQ(RunProgram(kRunCommand), 4);
    EXPECT_EQ(platform_.main_window.shown_count(), 0);
    EXPECT_EQ(host_.connection->CallCount(u"Execute"), 0);
    EXPECT_TRUE(platform_.console.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RunRefusalTest, testing::ValuesIn(kRunRefusalCases), CaseName());

TEST_F(UnattendedRunTest, ACompanyOnTheCommandLineIsOpenedInPlaceOfTheLastOne) {
    platform_.files.AddFile(kScript, "A");
    // The quoted path contains a space, and /company comes before /run.
    EXPECT_EQ(RunProgram(u"RunSqlScript.exe C:\\x\\fix.sql /company \"D:\\Books\\Other Co.smc\" /run /quiet"),
              0);
    // The registry is never read, and only the given company is opened.
    EXPECT_EQ(platform_.objects.CreationCount(u"RegistryReader"), 0);
    EXPECT_THAT(Lines(), testing::Contains(R"(App.OpenCompany(&"D:\Books\Other Co.smc", "", &"", &""))"));
    EXPECT_THAT(Lines(), testing::Not(testing::Contains(kOpenEmpty)));
}

struct WrongCommandLineCase {
    const char* name;
    TextView command_line;
    LineList lines;
};

void PrintTo(const WrongCommandLineCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class WrongCommandLineTest : public UnattendedRunTest,
                             public testing::WithParamInterface<WrongCommandLineCase> {};

TEST_P(WrongCommandLineTest, SaysWhyAndEndsWithFiveBeforeTheHostStarts) {
    // The exact journal holds only the message and "End 5", so nothing was done with the host
    // before the program ended.
    EXPECT_EQ(RunProgram(GetParam().command_line), 5);
    EXPECT_THAT(Lines(), ElementsAreArray(GetParam().lines));
}

// The usage text is spliced into longer quoted box texts. Its opening quote is dropped here and
// its closing one where it is used.
const std::string kUsage = fakes::Quoted(kCommandLineUsage).substr(1);

// InABox shows a Critical box. With /quiet the same message goes to the console on one line.
// WithoutRun shows that a bad switch is refused even when /run is absent.
const WrongCommandLineCase kWrongCommandLineCases[] = {
    {"InABox",
     u"RunSqlScript.exe C:\\x\\fix.sql /bogus",
     {R"(Box "The switch /bogus is not known.\r\n\r\n)" + kUsage.substr(0, kUsage.size() - 1) +
          R"(" ("Run SQL Script", Ok, Critical) -> Ok)",
      "End 5"}},
    {"OnTheConsoleWithQuiet",
     u"RunSqlScript.exe C:\\x\\fix.sql /bogus /run /quiet",
     {"Console " +
          fakes::Quoted(OnOneLine(u"The switch /bogus is not known.\r\n\r\n" + Text(kCommandLineUsage))),
      "End 5"}},
    {"WithoutRun",
     u"RunSqlScript.exe /company",
     {R"(Box "The switch /company needs a company file after it.\r\n\r\n)" +
          kUsage.substr(0, kUsage.size() - 1) + R"(" ("Run SQL Script", Ok, Critical) -> Ok)",
      "End 5"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, WrongCommandLineTest, testing::ValuesIn(kWrongCommandLineCases), CaseName());

TEST_F(UnattendedRunTest, UsageIsToldAndNothingElseHappens) {
    // /? shows the usage in an Information box and ends with 0.
    EXPECT_EQ(RunProgram(u"RunSqlScript.exe /?"), 0);
    EXPECT_THAT(Lines(), ElementsAre(R"(Box )" + fakes::Quoted(kCommandLineUsage) +
                                         R"( ("Run SQL Script", Ok, Information) -> Ok)",
                                     "End 0"));
}

// An anonymous Console records each written line. The test checks that a yes/no question gets No
// and an Ok box gets Ok, and that both texts are written.
TEST(ConsoleBoxesTest, AnswersAQuestionNoSoThatNothingChanges) {
    struct : Console {
        void WriteLine(TextView line) override { lines.emplace_back(line); }
        std::vector<Text> lines;
    } console;
    ConsoleBoxes boxes(console);
    EXPECT_EQ(boxes.Show(u"Log the admin out?", u"Admin Logged In", Buttons::kYesNo, Icon::kQuestion),
              Answer::kNo);
    EXPECT_EQ(boxes.Show(u"Done", u"Run SQL Script", Buttons::kOk, Icon::kInformation), Answer::kOk);
    EXPECT_THAT(console.lines, ElementsAre(u"Log the admin out?", u"Done"));
}

struct OneLineCase {
    const char* name;
    TextView text;
    TextView line;
};

void PrintTo(const OneLineCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class OnOneLineTest : public testing::TestWithParam<OneLineCase> {};

// Each run of line breaks, whether CR LF or a bare LF, becomes one blank. Breaks at either end are
// dropped, and blanks already there are kept.
TEST_P(OnOneLineTest, PutsABlankForEachRunOfLineBreaks) {
    EXPECT_EQ(OnOneLine(GetParam().text), GetParam().line);
}

const OneLineCase kOneLineCases[] = {
    {"OneLine", u"Operation completed", u"Operation completed"},
    {"TwoLines", u"a.\r\nNOTE: b.", u"a. NOTE: b."},
    {"BlankLineBetween", u"Run-time error '7':\r\n\r\nOut of memory", u"Run-time error '7': Out of memory"},
    {"BareLineFeed", u"a\nb", u"a b"},
    {"BlanksKept", u"a.  b", u"a.  b"},
    {"BreaksAtTheEndsDropped", u"\r\na\r\n", u"a"},
    {"Empty", u"", u""},
};

INSTANTIATE_TEST_SUITE_P(Cases, OnOneLineTest, testing::ValuesIn(kOneLineCases), CaseName());

}  // namespace
}  // namespace rss
