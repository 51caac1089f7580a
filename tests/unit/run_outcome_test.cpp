// What RunScript returns: the outcome that its last box tells, from which an unattended run takes its
// exit code.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <span>

#include "case_name.h"
#include "script/run_script.h"
#include "script_run_fixture.h"

namespace rss {
namespace {

using namespace std::chrono_literals;
using fakes::FakeHost;
using fakes::FakePlatform;

struct OutcomeCase {
    const char* name;
    std::function<void(FakePlatform&, FakeHost&)> arrange;
    Text path;
    RunOutcome outcome;
};

void PrintTo(const OutcomeCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class RunOutcomeTest : public ScriptRunFixture, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(RunOutcomeTest, IsWhatTheBoxTells) {
    GetParam().arrange(platform_, host_);
    EXPECT_EQ(RunScript(GetParam().path, company_, platform_.run_platform()), GetParam().outcome);
    EXPECT_EQ(platform_.boxes.shown().size(), 1u);
}

void FailStatement(FakeHost& host, int call) {
    host.connection->On(u"Execute", call).Fails(0x80040E37, u"Invalid object name 'Nowhere'.");
}

// The run reads the file a third time, after going back to its front twice; every read gives 4 bytes.
void FailReadsPast(FakePlatform& platform, std::size_t offset) {
    platform.files.LimitReadsTo(4);
    platform.files.FailReadsPast(kScript, offset, 0x80070040,
                                 u"The specified network name is no longer available.", 2);
}

void PressStopDuring(FakePlatform& platform, FakeHost& host, int call) {
    platform.clock.StepEachReading(1000ms);
    host.connection->On(u"Execute", call).Does([&platform](std::span<Argument>) {
        platform.progress_thread.Tick();
        platform.progress_window.PressStop();
    });
}

// Bytes 0-3 "A;\r\n", 4-7 "B;\r\n", 8-11 "C;\r\n".
const char kThreeStatements[] = "A;\r\nB;\r\nC;\r\n";

const OutcomeCase kOutcomeCases[] = {
    {"NoPath", [](FakePlatform&, FakeHost&) {}, u"", RunOutcome::kNotRun},
    {"NoFile", [](FakePlatform&, FakeHost&) {}, kScript, RunOutcome::kNotRun},
    {"Folder", [](FakePlatform& platform, FakeHost&) { platform.files.AddFolder(kScript); }, kScript,
     RunOutcome::kNotRun},
    {"Unreadable",
     [](FakePlatform& platform, FakeHost&) {
         platform.files.FailReads(kScript, 0x80070005, u"Access is denied.");
     },
     kScript, RunOutcome::kNotRun},
    {"UnreadableBeforeTheFirstStatement",
     [](FakePlatform& platform, FakeHost&) {
         platform.files.AddFile(kScript, kThreeStatements);
         FailReadsPast(platform, 0);
     },
     kScript, RunOutcome::kNotRun},
    {"EmptyScript", [](FakePlatform& platform, FakeHost&) { platform.files.AddFile(kScript, ""); }, kScript,
     RunOutcome::kAllSucceeded},
    {"EveryStatementSucceeds",
     [](FakePlatform& platform, FakeHost&) { platform.files.AddFile(kScript, kThreeStatements); }, kScript,
     RunOutcome::kAllSucceeded},
    {"AStatementFails",
     [](FakePlatform& platform, FakeHost& host) {
         platform.files.AddFile(kScript, kThreeStatements);
         FailStatement(host, 2);
     },
     kScript, RunOutcome::kSomeFailed},
    {"AStatementFailsAndTheLogCannotBeWritten",
     [](FakePlatform& platform, FakeHost& host) {
         platform.files.AddFile(kScript, kThreeStatements);
         platform.files.FailWrites(kLog, 0x80070005, u"Access is denied.");
         FailStatement(host, 1);
     },
     kScript, RunOutcome::kSomeFailed},
    {"UnreadablePartWay",
     [](FakePlatform& platform, FakeHost&) {
         platform.files.AddFile(kScript, kThreeStatements);
         FailReadsPast(platform, 8);
     },
     kScript, RunOutcome::kStopped},
    {"UnreadablePartWayAfterAFailure",
     [](FakePlatform& platform, FakeHost& host) {
         platform.files.AddFile(kScript, kThreeStatements);
         FailReadsPast(platform, 8);
         FailStatement(host, 1);
     },
     kScript, RunOutcome::kStopped},
    {"Stopped",
     [](FakePlatform& platform, FakeHost& host) {
         platform.files.AddFile(kScript, kThreeStatements);
         PressStopDuring(platform, host, 1);
     },
     kScript, RunOutcome::kStopped},
    {"StoppedDuringTheLastStatementRanWhole",
     [](FakePlatform& platform, FakeHost& host) {
         platform.files.AddFile(kScript, "A;B");
         PressStopDuring(platform, host, 2);
     },
     kScript, RunOutcome::kAllSucceeded},
};

INSTANTIATE_TEST_SUITE_P(Cases, RunOutcomeTest, testing::ValuesIn(kOutcomeCases), CaseName());

}  // namespace
}  // namespace rss
