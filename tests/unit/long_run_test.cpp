// A run that takes its time: the progress window, Stop, and the log written as the failures come.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "case_name.h"
#include "fakes/fake_platform.h"
#include "script_run_fixture.h"

namespace rss {
namespace {

using fakes::EventKind;
using testing::ElementsAre;

using namespace std::chrono_literals;

// A log record as the expectations build it: the piece, its error description and kSeparator.
std::string Record(const std::string& piece, const std::string& description) {
    return "SQL Statement:" + piece + "\r\nError:" + description + kSeparator + "\r\n";
}

class LongRunTest : public ScriptRunFixture {
protected:
    // The progress thread's timer ticks while each statement runs; a call's own reply can tick too.
    void TickDuringEachStatement() {
        // Every Execute ticks the progress thread, so the clock's stepped readings decide when the
        // window shows and updates.
        host_.connection->On(u"Execute").Does([&](std::span<Argument>) { Tick(); });
    }
    fakes::Reply& TickDuring(int call) {
        // Returns the reply so a caller can chain Fails onto the same call that ticks.
        return host_.connection->On(u"Execute", call).Does([&](std::span<Argument>) { Tick(); });
    }
    void Tick() { platform_.progress_thread.Tick(); }
    // The journal's lines of one kind that start with `prefix`.
    std::vector<std::string> WindowLines(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& line : platform_.journal().Lines({EventKind::kWindow})) {
            if (line.starts_with(prefix)) {
                found.push_back(line);
            }
        }
        return found;
    }
};

// One Stop case: the script, which calls fail, the call during which Stop comes, and the expected
// pieces, box text and log. No log means the older file must stay untouched.
struct StopCase {
    const char* name;
    std::string script;
    std::set<int> failing;  // Execute calls that fail, from 1
    int stop_during;        // the Execute call during which Stop is pressed
    std::vector<std::string> executed;
    Text box;
    std::optional<std::string> log;
};

void PrintTo(const StopCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class StopTest : public LongRunTest, public testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, ThePieceUnderWayFinishesAndNoOtherRuns) {
    const StopCase& c = GetParam();
    platform_.files.AddFile(kScript, c.script);
    // An older log is present, so a case without failures proves the log is replaced only once a
    // record is made.
    platform_.files.AddFile(kLog, "an older log");
    // The window is up from the first statement on.
    platform_.clock.StepEachReading(1000ms);
    TickDuringEachStatement();
    // Failing calls are armed after the general tick so that each still ticks. The message carries
    // the call number, so call 2 fails with bad 2.
    for (const int call : c.failing) {
        TickDuring(call).Fails(1, u"bad " + FromUtf8(std::to_string(call)));
    }
    // Stop is pressed from inside an Execute, so that statement still completes and only the next
    // one is withheld.
    host_.connection->On(u"Execute", c.stop_during).Does([&](std::span<Argument>) {
        Tick();
        platform_.progress_window.PressStop();
    });

    Run();

    EXPECT_EQ(Executed(), c.executed);
    const fakes::ShownBox& box = OnlyBox();
    EXPECT_EQ(box.text, c.box);
    EXPECT_EQ(box.title, u"Run SQL Script");
    EXPECT_EQ(box.buttons, Buttons::kOk);
    EXPECT_EQ(box.icon, Icon::kInformation);
    // Without failures the older log must be left as it was.
    EXPECT_EQ(platform_.files.Content(kLog), c.log.value_or("an older log"));
    EXPECT_FALSE(platform_.progress_window.shown()) << "the progress window outlived the run";
    EXPECT_FALSE(platform_.progress_thread.running()) << "the progress thread outlived the run";
}

const Text kLogged =
    u"Errors were copied to a log file.  Please see C:\\x\\fix.log for details.\r\n"
    u"NOTE: Certain errors are expected.";

// Worked cases: in RepeatedBatchCountsEachRun, GO 3 runs batch A three times, and Stop during the
// second run reports statement 3, so each repetition counts as a statement. In
// DuringTheLastStatementTheRunIsWhole nothing is left to withhold, so the run ends like a whole
// run, with no stop message and the log's usual closing line.
const StopCase kStopCases[] = {
    {"BetweenStatements", "A;B;C;D", {}, 2, {"A", "B"}, u"The script was stopped before statement 3.", {}},
    {"AfterAFailure",
     "A;B;C;D",
     {2},
     2,
     {"A", "B"},
     u"The script was stopped before statement 3.\r\n" + kLogged,
     Record("B", "bad 2") + "The script was stopped before statement 3.\r\n"},
    {"FailuresBeforeAndAfterAreNotMixed",
     "A;B;C;D",
     {1, 4},
     3,
     {"A", "B", "C"},
     u"The script was stopped before statement 4.\r\n" + kLogged,
     Record("A", "bad 1") + "The script was stopped before statement 4.\r\n"},
    {"DuringTheFirstStatement", "A;B", {}, 1, {"A"}, u"The script was stopped before statement 2.", {}},
    {"DuringTheLastStatementTheRunIsWhole",
     "A;B",
     {2},
     2,
     {"A", "B\r\n"},
     kLogged,
     Record("B\r\n", "bad 2") + "\r\n"},
    {"RepeatedBatchCountsEachRun",
     "A\r\nGO 3\r\nB",
     {},
     2,
     {"A\r\n", "A\r\n"},
     u"The script was stopped before statement 3.",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StopTest, testing::ValuesIn(kStopCases), CaseName());

TEST_F(LongRunTest, AShortRunShowsNoProgressWindow) {
    platform_.files.AddFile(kScript, "A;B;C");
    platform_.clock.StepEachReading(100ms);
    TickDuringEachStatement();
    Run();
    EXPECT_THAT(WindowLines("Progress"), ElementsAre());
    EXPECT_EQ(OnlyBox().text, u"Operation completed");
}

TEST_F(LongRunTest, TheProgressWindowShowsAfterASecondAndGoesBeforeTheBox) {
    platform_.files.AddFile(kScript, "A;B;C;D;E");  // pieces start at bytes 0, 2, 4, 6 and 8 of 9
    TickDuringEachStatement();
    // Statement 2 fails, so every window line after it shows failures 1.
    TickDuring(2).Fails(1, u"bad");
    platform_.clock.StepEachReading(400ms);
    // Permille is the piece's starting byte over the file size, truncated: statement 3 starts at
    // byte 4 of 9, giving 444. Elapsed seconds truncate too, so 1200 ms shows 1 s and 2000 ms
    // shows 2 s. Statements 1 and 2 tick before a full second, so they show no window.
    Run();
    // The run started at 0 ms; the ticks of statements 1 to 5 come at 400, 800, 1200, 1600 and 2000 ms.
    EXPECT_THAT(platform_.journal().Lines({EventKind::kWindow, EventKind::kBox, EventKind::kPointer}),
                ElementsAre("Pointer Hourglass", "MainWindow disabled",
                            "Progress shown fix.sql 444/1000 statement 3 failures 1 1 s",
                            "Progress fix.sql 666/1000 statement 4 failures 1 1 s",
                            "Progress fix.sql 888/1000 statement 5 failures 1 2 s", "MainWindow enabled",
                            "Progress closed", "Pointer Default", testing::StartsWith("Box ")));
}

TEST_F(LongRunTest, TheWindowIsUpdatedAtMostEveryQuarterOfASecond) {
    platform_.files.AddFile(kScript, "A;B;C;D;E;F");
    platform_.clock.StepEachReading(100ms);
    TickDuringEachStatement();
    // Pass 1 comes before statement 1, so the second added there makes statement 1's tick show the
    // window at 0/1000. Statements 2 and 3 tick only 100 and 200 ms later, under a quarter second,
    // so statement 4, 300 ms on, is the first update.
    platform_.events.OnPass([&](int pass) {
        if (pass == 1) {
            platform_.clock.Advance(1s);
        }
    });
    Run();
    // A second has gone by at the first statement; then readings 100 ms apart, one a statement.
    EXPECT_THAT(WindowLines("Progress"), ElementsAre(testing::HasSubstr("shown fix.sql 0/1000 statement 1 "),
                                                     testing::HasSubstr(" statement 4 "), "Progress closed"));
}

TEST_F(LongRunTest, StopIsShownWhileThePieceUnderWayFinishes) {
    platform_.files.AddFile(kScript, "A;B;C");
    platform_.clock.StepEachReading(1000ms);
    TickDuringEachStatement();
    host_.connection->On(u"Execute", 2).Does([&](std::span<Argument>) {
        Tick();
        platform_.progress_window.PressStop();
    });
    Run();
    // After Stop the window updates once more, still at statement 2 and marked stopping, before it
    // closes.
    EXPECT_THAT(WindowLines("Progress"),
                ElementsAre(testing::HasSubstr("statement 1 "), testing::HasSubstr("statement 2 "),
                            "Progress Stop pressed",
                            testing::HasSubstr("statement 2 failures 0 3 s stopping"), "Progress closed"));
}

TEST_F(LongRunTest, AStatementThatHasNotReturnedShowsTheWindowAfterASecondAndTakesStopAtOnce) {
    platform_.files.AddFile(kScript, "A;B;C");
    std::vector<std::string> during;  // the window's lines while the statement runs
    host_.connection->On(u"Execute", 1).Does([&](std::span<Argument>) {
        // The host takes its time; the progress thread's timer ticks ten times a second meanwhile.
        const auto wait = [&](int tenths) {
            for (int tick = 0; tick < tenths; ++tick) {
                platform_.clock.Advance(100ms);
                Tick();
            }
        };
        // Nine ticks make 900 ms, too soon; the tenth tick, at 1000 ms, shows the window.
        wait(9);
        EXPECT_FALSE(platform_.progress_window.shown()) << "the window came before a second";
        // This brings the total to 2500 ms, so later ticks report 2 s while the statement number
        // stays 1.
        wait(16);
        // Pressing Stop updates the window at once, without waiting for a tick or for the
        // statement to return; the last two lines checked below show this.
        platform_.progress_window.PressStop();
        during = WindowLines("Progress");
        // The statement then runs another second, and the run still stops before statement 2.
        wait(10);
    });

    Run();

    ASSERT_GE(during.size(), 3u);
    EXPECT_EQ(during.front(), "Progress shown fix.sql 0/1000 statement 1 failures 0 1 s");
    EXPECT_THAT(during, testing::Contains("Progress fix.sql 0/1000 statement 1 failures 0 2 s"))
        << "the time taken does not count on";
    EXPECT_THAT(
        std::vector<std::string>(during.end() - 2, during.end()),
        ElementsAre("Progress Stop pressed", "Progress fix.sql 0/1000 statement 1 failures 0 2 s stopping"));
    EXPECT_EQ(Executed(), std::vector<std::string>{"A"});
    EXPECT_EQ(OnlyBox().text, u"The script was stopped before statement 2.");
    EXPECT_FALSE(platform_.progress_thread.running()) << "the progress thread outlived the run";
}

TEST_F(LongRunTest, TheProgressThreadRunsFromTheFirstStatementToTheEndOfTheRun) {
    platform_.files.AddFile(kScript, "A;B");
    std::vector<bool> running_at_pass;
    platform_.events.OnPass([&](int) { running_at_pass.push_back(platform_.progress_thread.running()); });
    Run();
    // Two statements give three passes, one before each and one at the end, and the thread runs at
    // all of them.
    EXPECT_EQ(running_at_pass, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(platform_.progress_thread.running());
}

TEST_F(LongRunTest, AProgressWindowThatCannotBeShownEndsTheRunWithItsFailure) {
    platform_.files.AddFile(kScript, "A;B;C");
    platform_.clock.StepEachReading(1000ms);
    TickDuringEachStatement();
    // Show fails during statement A's tick. The failure escapes Run instead of going into a box, B
    // is never sent, and the progress thread is still ended.
    platform_.progress_window.FailShow(Failure(0x80070008, u"Not enough memory resources."));
    try {
        Run();
        FAIL() << "the run went on without its window";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 0x80070008u);
    }
    EXPECT_EQ(Executed(), std::vector<std::string>{"A"});
    EXPECT_FALSE(platform_.progress_thread.running()) << "the progress thread outlived the run";
}

TEST_F(LongRunTest, WindowMessagesGoThroughBeforeEveryStatementAndAtTheEnd) {
    platform_.files.AddFile(kScript, "A;B;C");
    std::vector<std::size_t> executed_at_pass;
    platform_.events.OnPass([&](int) { executed_at_pass.push_back(Executed().size()); });
    Run();
    // The pass before statement n sees n-1 pieces executed; the last pass sees all three, and the
    // main window is enabled again.
    EXPECT_EQ(executed_at_pass, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_TRUE(platform_.main_window.enabled());
}

TEST_F(LongRunTest, EachRecordIsInTheLogAsSoonAsItIsMade) {
    platform_.files.AddFile(kScript, "A;B;C;D");
    platform_.files.AddFile(kLog, "an older log, replaced at the first failure");
    host_.connection->On(u"Execute", 2).Fails(1, u"two");
    host_.connection->On(u"Execute", 3).Fails(1, u"three");
    std::vector<std::optional<std::string>> log_at_statement;
    // Five readings: before each of the four statements and at the end. The older log lasts until
    // B fails, and each record shows at the pass right after its statement. The closing line is
    // written only after the last pass.
    platform_.events.OnPass([&](int) { log_at_statement.push_back(platform_.files.Content(kLog)); });
    Run();
    const std::string two = Record("B", "two");
    const std::string three = Record("C", "three");
    EXPECT_EQ(log_at_statement,
              (std::vector<std::optional<std::string>>{"an older log, replaced at the first failure",
                                                       "an older log, replaced at the first failure", two,
                                                       two + three, two + three}));
    EXPECT_EQ(platform_.files.Content(kLog), two + three + "\r\n");
}

struct UnwritableLogCase {
    const char* name;
    // Sets up how writing the log fails in the case.
    void (*arrange)(fakes::FakeFileSystem& files);
    Text box;
};

void PrintTo(const UnwritableLogCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class UnwritableLogTest : public LongRunTest, public testing::WithParamInterface<UnwritableLogCase> {};

TEST_P(UnwritableLogTest, TheRecordsStayInMemoryAndWritingIsTriedOnceMoreAtTheEnd) {
    platform_.files.AddFile(kScript, "A;B;C");
    host_.connection->On(u"Execute", 1).Fails(1, u"one");
    host_.connection->On(u"Execute", 3).Fails(1, u"three");
    GetParam().arrange(platform_.files);
    Run();
    EXPECT_EQ(Executed(), (std::vector<std::string>{"A", "B", "C\r\n"}));
    EXPECT_EQ(OnlyBox().text, GetParam().box);
    // Only when the box says the log was written is its content checked: both records and the
    // closing line, despite the failed writes.
    if (GetParam().box == kLogged) {
        EXPECT_EQ(platform_.files.Content(kLog), Record("A", "one") + Record("C\r\n", "three") + "\r\n");
    }
}

// OpenFailsOnce fails only the first write and WritingFailsPartWay fails writes past byte 20, so
// the final attempt succeeds. NeverWritable fails every write, so the box gives the count of
// failed statements and the file error instead.
const UnwritableLogCase kUnwritableLogCases[] = {
    {"OpenFailsOnce", [](fakes::FakeFileSystem& files) { files.FailWrites(kLog, 0x80070020, u"In use.", 1); },
     kLogged},
    {"WritingFailsPartWay",
     [](fakes::FakeFileSystem& files) { files.FailWritesPast(kLog, 20, 0x80070070, u"Disk full."); },
     kLogged},
    {"NeverWritable",
     [](fakes::FakeFileSystem& files) { files.FailWrites(kLog, 0x80070005, u"Access is denied."); },
     u"2 statements failed.  The log file C:\\x\\fix.log could not be written:\r\nAccess is denied."},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableLogTest, testing::ValuesIn(kUnwritableLogCases), CaseName());

TEST_F(LongRunTest, AStoppedRunWhoseLogCannotBeWrittenSaysBoth) {
    platform_.files.AddFile(kScript, "A;B;C");
    platform_.files.FailWrites(kLog, 0x80070005, u"Access is denied.");
    platform_.clock.StepEachReading(1000ms);
    // Execute 1 both fails and presses Stop. The box joins the stop message with the singular
    // count, 1 statement failed, and the write error.
    host_.connection->On(u"Execute", 1).Fails(1, u"one");
    host_.connection->On(u"Execute", 1).Does([&](std::span<Argument>) {
        Tick();
        platform_.progress_window.PressStop();
    });
    Run();
    EXPECT_EQ(OnlyBox().text,
              u"The script was stopped before statement 2.\r\n"
              u"1 statement failed.  The log file C:\\x\\fix.log could not be written:\r\nAccess is denied.");
}

}  // namespace
}  // namespace rss
