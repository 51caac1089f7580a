#include "script/go_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "case_name.h"
#include "text_in_parts.h"

namespace rss {
namespace {

struct GoLinesCase {
    const char* name;
    TextView text;
    bool present;
    // Where each batch that a "GO n" with n > 1 runs again begins.
    std::vector<std::uint64_t> repeated_batches;
};

void PrintTo(const GoLinesCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class GoLinesTest : public testing::TestWithParam<GoLinesCase> {};

TEST_P(GoLinesTest, FindsTheGoLinesOfCodeWhateverTheSizeOfThePartsRead) {
    for (const std::size_t part : {1, 2, 5, 1000}) {
        TextInParts source(GetParam().text, part);
        const ScriptGoLines found = FindGoLines(source);
        EXPECT_EQ(found.present, GetParam().present) << "read " << part << " at a time";
        EXPECT_EQ(found.repeated_batches, GetParam().repeated_batches) << "read " << part << " at a time";
    }
}

const GoLinesCase kGoLinesCases[] = {
    {"None", u"A;\r\nB;\r\n", false, {}},
    {"Empty", u"", false, {}},
    {"OnTheFirstLine", u"go\r\nA\r\n", true, {}},
    {"RepeatedBatches",
     // Batches begin at 0, 7, 14 and 28: each after a GO line, at its line break.
     u"A\r\nGO 2\r\nB\r\nGO\r\nC\r\nGO 3 -- x\r\nD\r\n",
     true,
     {0, 14}},
    {"RepeatOnTheFirstLine", u"GO 2\r\nA\r\n", true, {0}},
    {"InsideALiteral", u"SELECT 'a\r\nGO\r\n';\r\n", false, {}},
    {"InsideABlockComment", u"/* a\r\nGO 2\r\n*/ A\r\n", false, {}},
    {"AfterALineComment", u"-- a\r\nGO\r\n", true, {}},
    {"NotAloneOnItsLine", u"A\r\nGO B\r\nGOTO x\r\n GO 0\r\n", false, {}},
    {"ALiteralLeftOpenHidesTheRest", u"A 'b\r\nGO\r\n", false, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, GoLinesTest, testing::ValuesIn(kGoLinesCases), CaseName());

ScriptGoLines FoundInParts(TextView text, std::size_t part) {
    TextInParts source(text, part);
    return FindGoLines(source);
}

// A "@" in code is what may declare a variable: only then is a script without GO lines read again for
// the pieces it joins.
TEST(GoLinesTest, TellsWhetherAnAtSignStandsInCode) {
    for (const std::size_t part : {1, 3, 1000}) {
        const auto at_signs = [part](TextView text) { return FoundInParts(text, part).at_signs; };
        EXPECT_TRUE(at_signs(u"DECLARE @x int;")) << part;
        EXPECT_TRUE(at_signs(u"SELECT '' + @@ROWCOUNT")) << part;
        EXPECT_FALSE(at_signs(u"SELECT 'a@b', [@c], \"@d\" -- @e\r\n/* @f */")) << part;
        EXPECT_FALSE(at_signs(u"")) << part;
        // Within a word that begins as a jump would.
        EXPECT_TRUE(at_signs(u"SELECT rate@x, got@y")) << part;
    }
}

// GOTO, RETURN and THROW are what may join the pieces of a script with GO lines and no variable: only
// then is it read again for them.
TEST(GoLinesTest, TellsWhetherAJumpStandsInCode) {
    for (const std::size_t part : {1, 3, 1000}) {
        const auto jumps = [part](TextView text) { return FoundInParts(text, part).jumps; };
        EXPECT_TRUE(jumps(u"RETURN")) << part;
        EXPECT_TRUE(jumps(u"IF 1 = 0 return;\r\nGO\r\n")) << part;
        EXPECT_TRUE(jumps(u"UPDATE t SET a = 1;\r\n\tGoTo done;")) << part;
        EXPECT_TRUE(jumps(u"SELECT 1;throw 50000, 'x', 1")) << part;
        EXPECT_FALSE(jumps(u"SELECT 'RETURN', [GOTO], \"THROW\" -- RETURN\r\n/* THROW */")) << part;
        EXPECT_FALSE(jumps(u"CREATE FUNCTION f() RETURNS int; UPDATE t_goto SET #throw = xreturn")) << part;
        EXPECT_FALSE(jumps(u"UPDATE target SET total = 2 WHERE tag = 'go'\r\nGO\r\n")) << part;
    }
}

}  // namespace
}  // namespace rss
