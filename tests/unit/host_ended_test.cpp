// A run whose host's process ends or can no longer be reached: the run stops at the statement that
// met it, as nothing after it could succeed; any other failure is a failure of its statement alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "script_run_fixture.h"

namespace rss {
namespace {

// One host failure: the error number, the description the host gives with it, and whether the run
// must stop at the statement that meets it.
struct HostFailureCase {
    const char* name;
    std::uint32_t number;
    const char16_t* description;
    bool ends_the_run;
};

void PrintTo(const HostFailureCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class HostEndedTest : public ScriptRunFixture, public testing::WithParamInterface<HostFailureCase> {};

// The log record of one failed statement: the piece as sent, then its description, then a rule of
// 38 slashes, a space and a line break.
std::string Record(const std::string& piece, const Text& description) {
    return "SQL Statement:" + piece + "\r\nError:" + ToUtf8(description) + std::string(38, '/') + " \r\n";
}

TEST_P(HostEndedTest, TheStatementThatMetItIsTheLastTried) {
    const HostFailureCase& c = GetParam();
    platform_.files.AddFile(kScript, "A;B;C;D");
    // Statement 1 fails with an ordinary syntax error first, so each case also shows that an
    // earlier record stays in the log when the host later goes away.
    host_.connection->On(u"Execute", 1).Fails(0x80040E14, u"Incorrect syntax near 'A'.");
    host_.connection->On(u"Execute", 2).Fails(c.number, c.description);

    Run();

    const std::string failed = Record("A", u"Incorrect syntax near 'A'.") + Record("B", c.description);
    const Text logged =
        u"Errors were copied to a log file.  Please see C:\\x\\fix.log for details.\r\n"
        u"NOTE: Certain errors are expected.";
    // A run-ending failure leaves C and D unsent. The box and the log name statement 2, and the
    // log ends with that line instead of the blank line a whole run closes with.
    if (c.ends_the_run) {
        EXPECT_EQ(Executed(), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(OnlyBox().text,
                  u"Stockmere ended during statement 2.\r\n" + Text(c.description) + u"\r\n" + logged);
        EXPECT_EQ(platform_.files.Content(kLog), failed + "Stockmere ended during statement 2.\r\n");
    } else {
        // An ordinary failure of B changes nothing for the rest: all four pieces run, the last
        // sent with its trailing line break.
        EXPECT_EQ(Executed(), (std::vector<std::string>{"A", "B", "C", "D\r\n"}));
        EXPECT_EQ(OnlyBox().text, logged);
        EXPECT_EQ(platform_.files.Content(kLog), failed + "\r\n");
    }
    // In both branches the progress thread must have been ended by the time Run returns.
    EXPECT_FALSE(platform_.progress_thread.running());
}

// The first six cases end the run. The rest must not: they share a low word (such as 0x6BA) or sit
// next to a run-ending number, so a check of the low 16 bits or of a range alone would fail them.
const HostFailureCase kHostFailureCases[] = {
    {"ServerUnavailable", 0x800706BA, u"The RPC server is unavailable.", true},
    {"CallFailed", 0x800706BE, u"The remote procedure call failed.", true},
    {"CallFailedDidNotExecute", 0x800706BF, u"The remote procedure call failed and did not execute.", true},
    {"ServerDied", 0x80010007, u"The callee (server [not server application]) is not available.", true},
    {"ServerDiedDidNotExecute", 0x80010012, u"The callee (server [not server application]) is not available.",
     true},
    {"Disconnected", 0x80010108, u"The object invoked has disconnected from its clients.", true},
    // Neighbours: the host answered, or may answer the next call.
    {"ProviderError", 0x80020009, u"[SQLite]no such table: Nowhere (1)", false},
    {"DatabaseError", 0x80040E37, u"Invalid object name 'Nowhere'.", false},
    {"ServerTooBusy", 0x800706BB, u"The RPC server is too busy to complete this operation.", false},
    {"CallRejected", 0x80010001, u"Call was rejected by callee.", false},
    {"SameLowWordOtherFacility", 0x800306BA, u"Another facility's 0x6BA.", false},
    {"UnspecifiedFailure", 0x80004005, u"Unspecified error", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostEndedTest, testing::ValuesIn(kHostFailureCases), CaseName());

TEST_F(HostEndedTest, AGoneHostMetWhileReadingTheDalEndsTheRunToo) {
    platform_.files.AddFile(kScript, "A;B;C");
    // The DAL read and the Execute of statement 2 both fail as a gone host would. B is still
    // logged and the run stops at statement 2, so C never runs.
    host_.company->On(u"DAL", 2).Fails(0x800706BA, u"The RPC server is unavailable.");
    host_.connection->On(u"Execute", 2).Fails(0x800706BA, u"The RPC server is unavailable.");
    Run();
    EXPECT_EQ(Executed(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(platform_.files.Content(kLog),
              Record("B", u"The RPC server is unavailable.") + "Stockmere ended during statement 2.\r\n");
}

}  // namespace
}  // namespace rss
