/*
 * Checks LogPathFor on many script paths. It drops the last four characters and appends .log,
 * whatever the extension. A path that already ends in .log, in any letter case, keeps its whole
 * name and gets .log added.
 */
#include "script/log_path.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.h"

namespace rss {
namespace {

struct LogPathCase {
    const char* name;
    TextView script_path;
    TextView log_path;
};

void PrintTo(const LogPathCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class LogPathForTest : public testing::TestWithParam<LogPathCase> {};

TEST_P(LogPathForTest, DropsFourCharactersAndAddsLog) {
    EXPECT_EQ(LogPathFor(Text(GetParam().script_path)), GetParam().log_path);
}

// Worked cases: fix.q loses ix.q to give f.log, and any path of four characters or fewer that is
// not .log becomes just .log. backlog, with no dot, is cut like any other name.
const LogPathCase kLogPathCases[] = {
    {"SqlExtension", u"C:\\x\\fix.sql", u"C:\\x\\fix.log"},
    {"ShortExtensionCutsIntoTheName", u"C:\\x\\fix.q", u"C:\\x\\f.log"},
    {"LongExtensionLosesItsEnd", u"C:\\x\\fix.sqlx", u"C:\\x\\fix..log"},
    {"NoExtensionCutsTheName", u"C:\\x\\readme", u"C:\\x\\re.log"},
    {"UpperCaseExtension", u"C:\\x\\FIX.SQL", u"C:\\x\\FIX.log"},
    {"RelativePath", u"fix.sql", u"fix.log"},
    {"ExactlyFourCharacters", u"abcd", u".log"},
    {"ThreeCharacters", u"abc", u".log"},
    {"OneCharacter", u"a", u".log"},
    {"LogScriptKeepsItsName", u"C:\\x\\notes.log", u"C:\\x\\notes.log.log"},
    {"LogScriptInUpperCase", u"C:\\x\\NOTES.LOG", u"C:\\x\\NOTES.LOG.log"},
    {"LogScriptInMixedCase", u"C:\\x\\notes.lOg", u"C:\\x\\notes.lOg.log"},
    {"LogScriptOfFourCharacters", u".log", u".log.log"},
    {"NameEndingInLogWithoutDot", u"C:\\x\\backlog", u"C:\\x\\bac.log"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LogPathForTest, testing::ValuesIn(kLogPathCases), CaseName());

}  // namespace
}  // namespace rss
