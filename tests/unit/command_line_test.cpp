/*
 * Table-driven tests of how a command line is split into words and parsed into a CommandLine. Each
 * of the three parameterized suites runs one check over a table of named cases, and CaseName names
 * every generated test after the case's name field. Split cases compare the words with their
 * quoting and leading blanks. Good cases compare the whole parsed CommandLine and print its error
 * on failure. Bad cases compare only the error message and the quiet flag.
 */
#include "app/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/command_line_words.h"
#include "case_name.h"

namespace rss {
namespace {

struct SplitCase {
    const char* name;
    // A TextView is enough here because every case points at a string literal, which lives for the
    // whole run.
    TextView line;
    // Each word is given as its text, whether it held a quote not escaped by backslashes, and the
    // blanks before it; "x a  b" gives a after " " and b after "  ".
    std::vector<CommandLineWord> words;
};

// gtest finds this PrintTo by argument-dependent lookup, so a failing case is shown by its name
// rather than as raw bytes.
void PrintTo(const SplitCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, SplitsAsWindowsProgramsDo) {
    // The program word is always dropped, so "RunSqlScript.exe" alone gives no words; a quoted
    // program ends at its closing quote, which is why "fix.sql" right after it comes with empty
    // blanks.
    EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().words);
}

// Backslashes count only before a quote: two before it give one backslash and the quote opens,
// three give one backslash and a literal quote. An unclosed quote, even around the program, runs
// to the end of the line.
const SplitCase kSplitCases[] = {
    {"ProgramAlone", u"RunSqlScript.exe", {}},
    {"QuotedProgramWithBlanksAlone", u"\"C:\\P Q\\RunSqlScript.exe\"  ", {}},
    {"EmptyLine", u"", {}},
    {"QuotedProgramWithoutItsCloseQuote", u"\"C:\\P Q\\RunSqlScript.exe a", {}},
    {"PlainWords", u"x a  b", {{u"a", false, u" "}, {u"b", false, u"  "}}},
    {"TabsAreBlanks", u"x\ta\t b", {{u"a", false, u"\t"}, {u"b", false, u"\t "}}},
    {"NoBlankAfterTheQuotedProgram", u"\"RunSqlScript.exe\"fix.sql", {{u"fix.sql", false, u""}}},
    {"QuotedWordWithBlanks",
     u"x \"C:\\My Scripts\\fix.sql\" b",
     {{u"C:\\My Scripts\\fix.sql", true, u" "}, {u"b", false, u" "}}},
    {"QuotesInsideAWord", u"x NAME2=\"value 2\"", {{u"NAME2=value 2", true, u" "}}},
    {"EmptyQuotes", u"x \"\"", {{u"", true, u" "}}},
    {"UnclosedQuoteRunsToTheEnd", u"x \"C:\\a b.sql", {{u"C:\\a b.sql", true, u" "}}},
    {"BackslashesAloneStay", u"x \\\\server\\share\\a\\\\b", {{u"\\\\server\\share\\a\\\\b", false, u" "}}},
    {"BackslashQuoteIsAQuote", u"x \\\"a", {{u"\"a", false, u" "}}},
    {"TwoBackslashesBeforeAQuoteAreOne", u"x \\\\\"a b\"", {{u"\\a b", true, u" "}}},
    {"ThreeBackslashesBeforeAQuoteAreOneAndAQuote", u"x \\\\\\\"a", {{u"\\\"a", false, u" "}}},
    {"DoubledQuoteInsideQuotesIsAQuote", u"x \"a\"\"b\" c", {{u"a\"b", true, u" "}, {u"c", false, u" "}}},
    {"TrailingBlanksMakeNoWord", u"x a   ", {{u"a", false, u" "}}},
};

// CaseName turns each name into the last part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SplitCommandLineTest, testing::ValuesIn(kSplitCases), CaseName());

// A command line that is right, and what it asks for.
struct GoodCase {
    const char* name;
    TextView line;
    Text script_path;
    bool run;
    bool quiet;
    Text company_file_path;
    std::vector<ScriptVariable> variables;
    // Cases are filled by position and only the Usage case sets this, so a new field must go after
    // it or every initializer shifts.
    bool usage = false;
};

void PrintTo(const GoodCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class GoodCommandLineTest : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLineTest, AsksForWhatItSays) {
    const GoodCase& c = GetParam();
    // Building the expected value field by field leaves the error and any other unnamed fields at
    // CommandLine's defaults, so a parse that also records an error fails the comparison.
    CommandLine expected;
    expected.script_path = c.script_path;
    expected.run = c.run;
    expected.quiet = c.quiet;
    expected.company_file_path = c.company_file_path;
    expected.variables = c.variables;
    expected.usage = c.usage;
    // The line is parsed again only to show its error message when the comparison fails.
    EXPECT_EQ(ParseCommandLine(c.line), expected) << ToUtf8(ParseCommandLine(c.line).error);
}

// Unquoted words that are not switches join into one script path with their inner blanks kept and
// outer blanks dropped. A dash word that is not a known switch joins the path too. The switch -v
// takes NAME=value words, with blanks allowed around the equals sign, until a word is not one.
const GoodCase kGoodCases[] = {
    {"Nothing", u"RunSqlScript.exe", u"", false, false, u"", {}},
    {"AScript", u"RunSqlScript.exe C:\\x\\fix.sql", u"C:\\x\\fix.sql", false, false, u"", {}},
    {"AScriptWithBlanksWithoutQuotesKeepsThem",
     u"RunSqlScript.exe   C:\\My  Scripts\\fix.sql  ",
     u"C:\\My  Scripts\\fix.sql",
     false,
     false,
     u"",
     {}},
    {"AQuotedScript",
     u"\"C:\\P Q\\RunSqlScript.exe\" \"C:\\My Scripts\\fix.sql\"",
     u"C:\\My Scripts\\fix.sql",
     false,
     false,
     u"",
     {}},
    {"ADashInAFileName",
     u"RunSqlScript.exe C:\\x\\fix - Copy.sql",
     u"C:\\x\\fix - Copy.sql",
     false,
     false,
     u"",
     {}},
    {"AnUnknownDashWordBelongsToThePath",
     u"RunSqlScript.exe fix -old.sql /run",
     u"fix -old.sql",
     true,
     false,
     u"",
     {}},
    {"Run", u"RunSqlScript.exe fix.sql /run", u"fix.sql", true, false, u"", {}},
    {"RunQuietInAnyCase", u"RunSqlScript.exe fix.sql /RUN /Quiet", u"fix.sql", true, true, u"", {}},
    {"SwitchesBeforeTheScript",
     u"RunSqlScript.exe /run /quiet C:\\My Scripts\\fix.sql",
     u"C:\\My Scripts\\fix.sql",
     true,
     true,
     u"",
     {}},
    {"DashForms",
     u"RunSqlScript.exe -Run -quiet -company C:\\a.smc fix.sql",
     u"fix.sql",
     true,
     true,
     u"C:\\a.smc",
     {}},
    {"Company",
     u"RunSqlScript.exe fix.sql /company \"C:\\Data\\Other Co.smc\" /run",
     u"fix.sql",
     true,
     false,
     u"C:\\Data\\Other Co.smc",
     {}},
    {"CompanyWithoutAScript",
     u"RunSqlScript.exe /company C:\\Data\\Other.smc",
     u"",
     false,
     false,
     u"C:\\Data\\Other.smc",
     {}},
    {"ACompanyFileThatLooksLikeASwitchWhenQuoted",
     u"RunSqlScript.exe /company \"/co.smc\"",
     u"",
     false,
     false,
     u"/co.smc",
     {}},
    {"VariablesAsSqlcmdTakesThem",
     u"RunSqlScript.exe script.sql -v NAME=value NAME2=\"value 2\"",
     u"script.sql",
     false,
     false,
     u"",
     {{u"NAME", u"value"}, {u"NAME2", u"value 2"}}},
    {"VariablesEndAtTheFirstWordThatIsNone",
     u"RunSqlScript.exe -v A=1 _b= fix.sql /run",
     u"fix.sql",
     true,
     false,
     u"",
     {{u"A", u"1"}, {u"_b", u""}}},
    {"VariablesInTwoSwitchesKeepTheirOrder",
     u"RunSqlScript.exe fix.sql -v B=2 /V A=1 B=3",
     u"fix.sql",
     false,
     false,
     u"",
     {{u"B", u"2"}, {u"A", u"1"}, {u"B", u"3"}}},
    {"AValueHoldsWhatFollowsTheFirstEquals",
     u"RunSqlScript.exe fix.sql -v Filter=a=b;c",
     u"fix.sql",
     false,
     false,
     u"",
     {{u"Filter", u"a=b;c"}}},
    {"BlanksAroundTheEqualsAsSqlcmdAllows",
     u"RunSqlScript.exe fix.sql -v A = 1 B =\"value 2\" C = \"x=y\" D=",
     u"fix.sql",
     false,
     false,
     u"",
     {{u"A", u"1"}, {u"B", u"value 2"}, {u"C", u"x=y"}, {u"D", u""}}},
    {"AnEqualsWithoutItsValueEndsTheVariables",
     u"RunSqlScript.exe -v A = /run fix.sql",
     u"fix.sql",
     true,
     false,
     u"",
     {{u"A", u""}}},
    {"AWholeQuotedVariable",
     u"RunSqlScript.exe fix.sql -v \"Target_DB2=My Db\"",
     u"fix.sql",
     false,
     false,
     u"",
     {{u"Target_DB2", u"My Db"}}},
    {"AQuotedWordIsNeverASwitch", u"RunSqlScript.exe \"/run\"", u"/run", false, false, u"", {}},
    {"EmptyQuotesNameNoScript", u"RunSqlScript.exe \"\"", u"", false, false, u"", {}},
    {"RunTwiceIsRun", u"RunSqlScript.exe fix.sql /run /run", u"fix.sql", true, false, u"", {}},
    {"Usage", u"RunSqlScript.exe /?", u"", false, false, u"", {}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, GoodCommandLineTest, testing::ValuesIn(kGoodCases), CaseName());

// A command line that is wrong, and the message that says why.
struct BadCase {
    const char* name;
    TextView line;
    TextView error;
    // This field defaults to false so that only the cases expecting the quiet flag need to name
    // it.
    bool quiet = false;
};

void PrintTo(const BadCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class BadCommandLineTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLineTest, SaysWhichSwitchAndWhy) {
    const CommandLine parsed = ParseCommandLine(GetParam().line);
    EXPECT_EQ(parsed.error, GetParam().error);
    // The quiet flag is checked even on failure: in QuietAfterTheFault the parse still records
    // /quiet after an earlier unknown switch.
    EXPECT_EQ(parsed.quiet, GetParam().quiet);
}

// Only the first fault is told, and the switch is named as written, so /Quite keeps its case and
// -COMPANY its dash. Two separate script words are refused even when they lie on either side of a
// switch.
const BadCase kBadCases[] = {
    {"UnknownSwitch", u"RunSqlScript.exe fix.sql /bogus", u"The switch /bogus is not known."},
    {"UnknownSwitchAsWritten", u"RunSqlScript.exe fix.sql /Run /Quite", u"The switch /Quite is not known."},
    {"LoneSlash", u"RunSqlScript.exe fix.sql /", u"The switch / is not known."},
    {"CompanyWithoutItsFile", u"RunSqlScript.exe fix.sql /company",
     u"The switch /company needs a company file after it."},
    {"CompanyFollowedByASwitch", u"RunSqlScript.exe fix.sql -COMPANY /run",
     u"The switch -COMPANY needs a company file after it."},
    {"CompanyWithAnEmptyFile", u"RunSqlScript.exe fix.sql /company \"\"",
     u"The switch /company needs a company file after it."},
    {"CompanyTwice", u"RunSqlScript.exe fix.sql /company a.smc /company b.smc",
     u"The switch /company is given twice."},
    {"VariablesWithoutAny", u"RunSqlScript.exe fix.sql -v", u"The switch -v needs NAME=value after it."},
    {"VariablesWithoutAnEquals", u"RunSqlScript.exe -v fix.sql", u"The switch -v needs NAME=value after it."},
    {"VariableWithoutAName", u"RunSqlScript.exe fix.sql -v =1", u"The switch -v needs NAME=value after it."},
    {"VariableNameBeginningWithADigit", u"RunSqlScript.exe fix.sql -v 1A=1",
     u"The switch -v needs NAME=value after it."},
    {"VariableNameWithABlank", u"RunSqlScript.exe fix.sql -v \"A B=1\"",
     u"The switch -v needs NAME=value after it."},
    {"TwoQuotedScripts", u"RunSqlScript.exe \"a.sql\" \"C:\\b c.sql\"",
     u"The command line names two scripts, a.sql and C:\\b c.sql; it takes one."},
    {"TwoScriptsAroundASwitch", u"RunSqlScript.exe a.sql /run b.sql",
     u"The command line names two scripts, a.sql and b.sql; it takes one."},
    {"QuietWithoutRun", u"RunSqlScript.exe fix.sql /quiet", u"The switch /quiet is only for /run.", true},
    {"RunWithoutAScript", u"RunSqlScript.exe /run", u"The switch /run needs a script."},
    {"RunQuietWithoutAScript", u"RunSqlScript.exe /run /quiet", u"The switch /run needs a script.", true},
    {"QuietAfterTheFault", u"RunSqlScript.exe fix.sql /bogus /run /quiet", u"The switch /bogus is not known.",
     true},
    {"TheFirstFaultIsTold", u"RunSqlScript.exe /x /y", u"The switch /x is not known."},
};

// These cases get the same naming rule as the two suites above, so the names in this table must
// also be unique.
INSTANTIATE_TEST_SUITE_P(Cases, BadCommandLineTest, testing::ValuesIn(kBadCases), CaseName());

}  // namespace
}  // namespace rss
