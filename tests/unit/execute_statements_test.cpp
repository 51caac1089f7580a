/*
 * Checks ExecuteStatements, which cuts script text into pieces at semicolons outside single
 * quotes. For each piece it reads Company.DAL, then DAL.Connection, and then calls
 * Connection.Execute with the piece by reference. FakePlatform journals every host call, and
 * FakeHost supplies the Company, DAL and Connection objects, which a test can make return other
 * values or fail on a given call number. The tests pin this call order, that a failed step records
 * the piece with its last failure and goes on to the next piece, and that no failure carries into
 * a later piece.
 */
#include "script/execute_statements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "fakes/fake_host.h"
#include "fakes/fake_platform.h"
#include "script/failure_record.h"

namespace rss {
namespace {

using fakes::EventKind;
using fakes::FakeHost;
using fakes::FakePlatform;
using testing::ElementsAre;

constexpr TextView kNotSet = u"Object variable or With block variable not set";

// Builds the expected record with the same AppendFailureRecord the code uses, so these tests check
// which pieces and descriptions are recorded, not the record's layout.
Text Record(TextView piece, TextView description) {
    Text record;
    AppendFailureRecord(record, piece, description);
    return record;
}

class ExecuteStatementsTest : public testing::Test {
protected:
    ErrorReport Execute(Text script_text) { return ExecuteStatements(std::move(script_text), company_); }
    std::vector<std::string> HostCalls() { return platform_.journal().Lines({EventKind::kInvoke}); }

    FakePlatform platform_;
    FakeHost host_{platform_};
    // Held apart from the host so a test can Reset it and run with no Company object.
    ObjectRef company_ = host_.company->Ref();
};

TEST_F(ExecuteStatementsTest, ExecutesEveryPieceInOrderThroughAFreshDalAndConnection) {
    const ErrorReport report = Execute(u"A;\r\nB;\r\n");
    // "A;\r\nB;\r\n" gives three pieces: "A", "\r\nB" and the trailing "\r\n". The line breaks
    // stay at the front of the next piece, and text after the last semicolon still runs.
    EXPECT_THAT(HostCalls(), ElementsAre("Company.DAL", "DAL.Connection", R"(Connection.Execute(&"A"))",
                                         "Company.DAL", "DAL.Connection", R"(Connection.Execute(&"\r\nB"))",
                                         "Company.DAL", "DAL.Connection", R"(Connection.Execute(&"\r\n"))"));
    EXPECT_EQ(report.text, u"");
    EXPECT_EQ(report.failed_pieces, 0u);
}

TEST_F(ExecuteStatementsTest, EmptyTextExecutesNothing) {
    const ErrorReport report = Execute(u"");
    EXPECT_THAT(HostCalls(), ElementsAre());
    EXPECT_EQ(report.text, u"");
}

TEST_F(ExecuteStatementsTest, ReadsTheDalAnewForEveryPiece) {
    const auto first = platform_.NewObject(u"DAL1");
    const auto second = platform_.NewObject(u"DAL2");
    first->On(u"Connection").Returns(host_.connection);
    second->On(u"Connection").Returns(host_.connection);
    // The call number picks which DAL read returns which object, so the two DAL names in the
    // journal show that the second piece used a fresh DAL.
    host_.company->On(u"DAL", 1).Returns(first);
    host_.company->On(u"DAL", 2).Returns(second);
    Execute(u"A;B");
    EXPECT_THAT(HostCalls(), ElementsAre("Company.DAL", "DAL1.Connection", R"(Connection.Execute(&"A"))",
                                         "Company.DAL", "DAL2.Connection", R"(Connection.Execute(&"B"))"));
}

TEST_F(ExecuteStatementsTest, HandsEachPieceByReferenceUnchanged) {
    Execute(u"  SELECT 'x;y'\r\n;\r\n\t");
    const std::vector<fakes::HostCall> calls = platform_.journal().Calls(u"Connection", u"Execute");
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(calls[0].arguments.size(), 1u);
    EXPECT_TRUE(calls[0].arguments[0].by_reference);
    EXPECT_EQ(calls[0].arguments[0].kind(), Value::Kind::kText);
    // The piece goes out untrimmed, blanks and line breaks included, and the semicolon inside the
    // quotes does not cut it.
    EXPECT_EQ(calls[0].arguments[0].value, Value(u"  SELECT 'x;y'\r\n"));
    EXPECT_EQ(calls[1].arguments[0].value, Value(u"\r\n\t"));
}

TEST_F(ExecuteStatementsTest, WhatTheHostWritesIntoAPieceStaysOutOfTheRecordAndTheNextPiece) {
    // Execute writes "rewritten" back into its argument and then fails. The record must still show
    // "A", and the next call must still get "B".
    host_.connection->On(u"Execute", 1).WritesBack(0, Value(u"rewritten")).Fails(0x80040E14, u"Syntax");
    const ErrorReport report = Execute(u"A;B");
    EXPECT_EQ(report.text, Record(u"A", u"Syntax"));
    EXPECT_THAT(HostCalls(), testing::Contains(R"(Connection.Execute(&"B"))"));
}

struct StepFailureCase {
    const char* name;
    std::function<void(FakeHost&)> arrange;
    std::vector<std::string> calls;
    TextView failed_piece;
    TextView description;
};

void PrintTo(const StepFailureCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class ExecuteStatementsStepFailureTest : public ExecuteStatementsTest,
                                         public testing::WithParamInterface<StepFailureCase> {};

TEST_P(ExecuteStatementsStepFailureTest, RecordsThePieceAndGoesOn) {
    GetParam().arrange(host_);
    const ErrorReport report = Execute(u"A;B");
    EXPECT_EQ(HostCalls(), GetParam().calls);
    EXPECT_EQ(report.text, Record(GetParam().failed_piece, GetParam().description));
    EXPECT_EQ(report.failed_pieces, 1u);
}

// In each case one piece fails. If the DAL read fails on the first piece there is no DAL, so
// Connection is never read and the not-set description is recorded. If it fails on the second
// piece, the first piece's DAL stays, and Connection and Execute still run, yet "No DAL" is still
// recorded. A Connection or DAL that is not an object records "Object required".
const StepFailureCase kStepFailureCases[] = {
    {"ExecuteFails",
     [](FakeHost& host) {
         host.connection->On(u"Execute", 1).Fails(0x80040E37, u"Invalid object name 'X'.");
     },
     {"Company.DAL", "DAL.Connection", R"(Connection.Execute(&"A"))", "Company.DAL", "DAL.Connection",
      R"(Connection.Execute(&"B"))"},
     u"A",
     u"Invalid object name 'X'."},
    {"ConnectionFails",
     [](FakeHost& host) { host.dal->On(u"Connection", 1).Fails(0x80004005, u"Connection is broken"); },
     {"Company.DAL", "DAL.Connection", "Company.DAL", "DAL.Connection", R"(Connection.Execute(&"B"))"},
     u"A",
     u"Connection is broken"},
    {"ConnectionIsNoObject",
     [](FakeHost& host) { host.dal->On(u"Connection", 2).Returns(Value()); },
     {"Company.DAL", "DAL.Connection", R"(Connection.Execute(&"A"))", "Company.DAL", "DAL.Connection"},
     u"B",
     u"Object required"},
    {"DalFailsOnFirstPieceLeavesNoDal",
     [](FakeHost& host) { host.company->On(u"DAL", 1).Fails(0x80004005, u"No DAL"); },
     {"Company.DAL", "Company.DAL", "DAL.Connection", R"(Connection.Execute(&"B"))"},
     u"A",
     kNotSet},
    {"DalFailsOnSecondPieceReusesTheFirstPiecesDal",
     [](FakeHost& host) { host.company->On(u"DAL", 2).Fails(0x80004005, u"No DAL"); },
     {"Company.DAL", "DAL.Connection", R"(Connection.Execute(&"A"))", "Company.DAL", "DAL.Connection",
      R"(Connection.Execute(&"B"))"},
     u"B",
     u"No DAL"},
    {"DalIsNoObjectOnSecondPiece",
     [](FakeHost& host) { host.company->On(u"DAL", 2).Returns(Value(u"not an object")); },
     {"Company.DAL", "DAL.Connection", R"(Connection.Execute(&"A"))", "Company.DAL", "DAL.Connection",
      R"(Connection.Execute(&"B"))"},
     u"B",
     u"Object required"},
    {"LastFailureOfThePieceIsRecorded",
     [](FakeHost& host) {
         // Two steps of piece B fail, and the later Execute failure replaces the DAL failure in
         // the record.
         host.company->On(u"DAL", 2).Fails(0x80004005, u"No DAL");
         host.connection->On(u"Execute", 2).Fails(0x80040E14, u"Incorrect syntax");
     },
     {"Company.DAL", "DAL.Connection", R"(Connection.Execute(&"A"))", "Company.DAL", "DAL.Connection",
      R"(Connection.Execute(&"B"))"},
     u"B",
     u"Incorrect syntax"},
};

INSTANTIATE_TEST_SUITE_P(Cases,
                         ExecuteStatementsStepFailureTest,
                         testing::ValuesIn(kStepFailureCases),
                         CaseName());

TEST_F(ExecuteStatementsTest, AFailureIsClearedBeforeTheNextPiece) {
    // Execute fails on its 2nd and 4th calls. Only those two pieces are recorded and all five
    // still run, so each failure must be cleared once it is recorded.
    host_.connection->On(u"Execute", 2).Fails(0x80040E14, u"Two");
    host_.connection->On(u"Execute", 4).Fails(0x80040E14, u"Four");
    const ErrorReport report = Execute(u"1;2;3;4;5");
    EXPECT_EQ(report.text, Record(u"2", u"Two") + Record(u"4", u"Four"));
    EXPECT_EQ(report.failed_pieces, 2u);
    EXPECT_EQ(host_.connection->CallCount(u"Execute"), 5);
}

TEST_F(ExecuteStatementsTest, WithoutACompanyObjectEveryPieceFailsAndNothingRuns) {
    // With no Company object, each piece fails at its first step with no host call made, and each
    // gets the not-set description.
    company_.Reset();
    const ErrorReport report = Execute(u"A;B");
    EXPECT_THAT(HostCalls(), ElementsAre());
    EXPECT_EQ(report.text, Record(u"A", kNotSet) + Record(u"B", kNotSet));
}

TEST_F(ExecuteStatementsTest, AnEmptyDescriptionStillMakesARecord) {
    // A failure with an empty description still yields a record and is counted.
    host_.connection->On(u"Execute").Fails(0x80004005, u"");
    const ErrorReport report = Execute(u"A");
    EXPECT_EQ(report.text, Record(u"A", u""));
    EXPECT_EQ(report.failed_pieces, 1u);
}

}  // namespace
}  // namespace rss
