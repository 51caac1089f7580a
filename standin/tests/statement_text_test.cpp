#include "host/statement_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace standin {
namespace {

struct StatementCase {
    const char* name;
    const wchar_t* piece;
    const wchar_t* statement;
};

// Prints only the case name, so a failure shows which case failed rather than the wide strings.
void PrintTo(const StatementCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class StatementForDriverTest : public testing::TestWithParam<StatementCase> {};

TEST_P(StatementForDriverTest, GivesTheDriverWhatTheEngineRuns) {
    EXPECT_EQ(StatementForDriver(GetParam().piece), GetParam().statement);
}

// Each expected string keeps the piece's line breaks and trailing spaces exactly, because the
// comparison is character by character.
const StatementCase kStatementCases[] = {
    {"PlainStatementUnchanged", L"UPDATE t SET a = 'x; -- y' ", L"UPDATE t SET a = 'x; -- y' "},
    {"LeadingBlanksAndCommentsLeftOut", L"\r\n  -- a; b\r\n/* c; /* d */ */\tDELETE FROM t",
     L"DELETE FROM t"},
    {"CommentsOfOtherStatementsBecomeBlanks", L"INSERT INTO t VALUES (1, -- a; b\r\n 2) /* c; d */",
     L"INSERT INTO t VALUES (1,        \r\n 2)"
     L"           "},
    {"CommentAfterTheSemicolon", L"UPDATE t SET a = 5; -- done", L"UPDATE t SET a = 5;        "},
    {"CreateKeepsItsComments", L"-- t; the table\r\nCREATE TABLE t(a, -- x; y\r\n b)",
     L"CREATE TABLE t(a, -- x; y\r\n b)"},
    {"LowerCaseCreate", L"/* v */ create view v as select 1 -- one; really",
     L"create view v as select 1 -- one; really"},
    {"CommentMarksInLiteralsStay", L"SELECT '--', \"/*\", [--]", L"SELECT '--', \"/*\", [--]"},
    {"OnlyBlanksAndComments", L"\r\n -- nothing; here\r\n/* either */\r\n", L""},
    {"TwoStatementsStayTwo", L"UPDATE t SET a = 1;\r\nDELETE FROM t",
     L"UPDATE t SET a = 1;\r\nDELETE FROM t"},
};

INSTANTIATE_TEST_SUITE_P(Cases,
                         StatementForDriverTest,
                         testing::ValuesIn(kStatementCases),
                         [](const testing::TestParamInfo<StatementCase>& param_info) {
                             // The case names are letters only, which gtest needs for parameter
                             // names.
                             return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace standin
