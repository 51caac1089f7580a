/*
 * Checks GuardEdge, which runs a handler for the fixture's program. When an exception escapes the
 * handler, GuardEdge shows one critical OK box titled "Run SQL Script" and ends the program with
 * code 1. A Failure keeps its own number and description. The memory errors become error 7, and
 * any other standard or non-standard throw becomes error 51. A ProgramEnded passes through with
 * its own code and no box or journal lines, and a handler that returns leaves the program running.
 */
#include "app/edge_guard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "program_fixture.h"

namespace rss {
namespace {

using testing::ElementsAre;

struct EdgeCase {
    const char* name;
    std::function<void()> raise;
    TextView box_text;
};

void PrintTo(const EdgeCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class EdgeGuardTest : public ProgramFixture, public testing::WithParamInterface<EdgeCase> {
protected:
    // The exit code when the guarded handler ended the program.
    std::optional<int> Guard(const std::function<void()>& handler) {
        // ExitCodeOf gives nullopt when GuardEdge returns, and the exit code when the call ended
        // the program.
        return fakes::ExitCodeOf([&] { GuardEdge(program_, handler); });
    }
};

TEST_P(EdgeGuardTest, ShowsTheRunTimeErrorAndEndsTheProgram) {
    EXPECT_EQ(Guard(GetParam().raise), 1);
    // Exactly one box must be shown, and the ASSERT keeps back() below from running on an empty
    // list.
    ASSERT_EQ(platform_.boxes.shown().size(), 1u);
    const fakes::ShownBox& box = platform_.boxes.shown().back();
    EXPECT_EQ(box.text, GetParam().box_text);
    EXPECT_EQ(box.title, u"Run SQL Script");
    EXPECT_EQ(box.buttons, Buttons::kOk);
    EXPECT_EQ(box.icon, Icon::kCritical);
    // The filter keeps only end events, so this proves the program ended once, with code 1.
    EXPECT_THAT(platform_.journal().Lines({fakes::EventKind::kEnd}), ElementsAre("End 1"));
}

// The Failure's number is shown both ways: 0x80040E14 read as a signed 32-bit value is 2147749396
// − 4294967296 = −2147217900, followed by the hex form in parentheses.
const EdgeCase kEdgeCases[] = {
    {"FailureKeepsItsNumberAndDescription", [] { throw Failure(0x80040E14, u"Incorrect syntax near ';'."); },
     u"Run-time error '-2147217900 (80040E14)':\r\n\r\nIncorrect syntax near ';'."},
    {"RuntimeFailure", [] { throw runtime_error::ObjectNotSet(); },
     u"Run-time error '91':\r\n\r\nObject variable or With block variable not set"},
    {"OutOfMemory", [] { throw std::bad_alloc(); }, u"Run-time error '7':\r\n\r\nOut of memory"},
    {"ArrayOfUnknownLength", [] { throw std::bad_array_new_length(); },
     u"Run-time error '7':\r\n\r\nOut of memory"},
    {"TooLongForMemory", [] { throw std::length_error("basic_string::_M_create"); },
     u"Run-time error '7':\r\n\r\nOut of memory"},
    {"StandardRuntimeError", [] { throw std::runtime_error("boom"); },
     u"Run-time error '51':\r\n\r\nInternal error"},
    {"StandardLogicError", [] { throw std::out_of_range("vector::at"); },
     u"Run-time error '51':\r\n\r\nInternal error"},
    {"NotAStandardException", [] { throw 42; }, u"Run-time error '51':\r\n\r\nInternal error"},
};

INSTANTIATE_TEST_SUITE_P(Exceptions, EdgeGuardTest, testing::ValuesIn(kEdgeCases), CaseName());

TEST_F(EdgeGuardTest, LetsTheProgramsEndThroughUntouched) {
    // The program's own way of ending must not be reported as a run-time error.
    EXPECT_EQ(Guard([] { throw ProgramEnded{0}; }), 0);
    EXPECT_TRUE(platform_.boxes.shown().empty());
    EXPECT_TRUE(platform_.journal().Lines().empty());
}

TEST_F(EdgeGuardTest, DoesNothingWhenTheHandlerReturns) {
    bool ran = false;
    EXPECT_EQ(Guard([&] { ran = true; }), std::nullopt);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(platform_.journal().Lines().empty());
}

}  // namespace
}  // namespace rss
