#include "script/statement_splitter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"

namespace rss {
namespace {

struct SplitCase {
    const char* name;
    TextView text;
    std::vector<TextView> pieces;
};

void PrintTo(const SplitCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

std::vector<Text> Texts(const std::vector<TextView>& views) {
    return {views.begin(), views.end()};
}

class SplitStatementsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitStatementsTest, CutsAtSemicolonsOutsideLiteralsAndComments) {
    EXPECT_EQ(Texts(SplitStatements(GetParam().text)), Texts(GetParam().pieces));
}

TEST_P(SplitStatementsTest, PiecesJoinedWithSemicolonsGiveBackTheText) {
    Text joined;
    const std::vector<TextView> pieces = SplitStatements(GetParam().text);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        joined += (i == 0 ? u"" : u";");
        joined += pieces[i];
    }
    EXPECT_EQ(joined, GetParam().text);
}

const SplitCase kSplitCases[] = {
    // Cuts.
    {"TwoStatements", u"a;b", {u"a", u"b"}},
    {"TrailingSemicolonLeavesLineBreakPiece", u"a;\r\n", {u"a", u"\r\n"}},
    {"TwoSemicolonsInARowLeaveEmptyPiece", u"a;;b", {u"a", u"", u"b"}},
    {"LoneSemicolonGivesTwoEmptyPieces", u";", {u"", u""}},
    {"NoSemicolonGivesOnePiece", u"SELECT 1\r\nFROM t\r\n", {u"SELECT 1\r\nFROM t\r\n"}},
    {"EmptyTextGivesNoPiece", u"", {}},
    {"PiecesKeepBlanksAndLineBreaks", u" a ;\r\n\t;\r\n b\r\n", {u" a ", u"\r\n\t", u"\r\n b\r\n"}},
    {"TwoLineScript",
     u"UPDATE Item SET Price = 1;\r\nDELETE FROM Nowhere;\r\n",
     {u"UPDATE Item SET Price = 1", u"\r\nDELETE FROM Nowhere", u"\r\n"}},
    // String literals.
    {"SemicolonInString", u"SELECT 'a;b';x", {u"SELECT 'a;b'", u"x"}},
    {"DoubledQuoteStaysInString", u"SELECT 'it''s; ok';x", {u"SELECT 'it''s; ok'", u"x"}},
    {"EmptyStringEndsAtOnce", u"SELECT '';x", {u"SELECT ''", u"x"}},
    {"StringOfOneQuote", u"SELECT '''';x", {u"SELECT ''''", u"x"}},
    {"NationalString", u"SELECT N'a;b';x", {u"SELECT N'a;b'", u"x"}},
    {"StringSpansLines", u"SELECT 'a;\r\nb';x", {u"SELECT 'a;\r\nb'", u"x"}},
    // Identifiers.
    {"SemicolonInQuotedIdentifier", u"SELECT \"a;b\";x", {u"SELECT \"a;b\"", u"x"}},
    {"DoubledQuoteInQuotedIdentifier", u"SELECT \"a\"\";b\";x", {u"SELECT \"a\"\";b\"", u"x"}},
    {"SemicolonInBrackets", u"SELECT [a;b];x", {u"SELECT [a;b]", u"x"}},
    {"DoubledBracketInBrackets", u"SELECT [a]];b];x", {u"SELECT [a]];b]", u"x"}},
    {"OpeningBracketIsNotDoubled", u"SELECT [a[;b];x", {u"SELECT [a[;b]", u"x"}},
    // Comments.
    {"LineCommentEndsAtLf", u"a -- x;y\nb;c", {u"a -- x;y\nb", u"c"}},
    {"LineCommentEndsAtCr", u"a -- x;y\rb;c", {u"a -- x;y\rb", u"c"}},
    {"LineCommentEndsAtCrLf", u"a -- x;y\r\n;c", {u"a -- x;y\r\n", u"c"}},
    {"QuoteInLineCommentOpensNothing", u"a -- it's\r\n;b", {u"a -- it's\r\n", u"b"}},
    {"BlockComment", u"a /* x;y */;b", {u"a /* x;y */", u"b"}},
    {"BlockCommentSpansLines", u"a /* x\r\n;y */;b", {u"a /* x\r\n;y */", u"b"}},
    {"NestedBlockComment", u"a /* x /* y; */ z; */;b", {u"a /* x /* y; */ z; */", u"b"}},
    {"BlockCommentClosedAfterExtraStar", u"/* x **/;b", {u"/* x **/", u"b"}},
    {"EmptyBlockComment", u"/**/;b", {u"/**/", u"b"}},
    {"QuoteInBlockCommentOpensNothing", u"/* it's */;b", {u"/* it's */", u"b"}},
    {"LineCommentInBlockCommentEndsNothing", u"/* --\r\n; */;b", {u"/* --\r\n; */", u"b"}},
    {"CommentMarksInStringsOpenNothing", u"'--';'/*';b", {u"'--'", u"'/*'", u"b"}},
    {"SingleDashAndSlashAreOperators", u"a-1;b/2;c-", {u"a-1", u"b/2", u"c-"}},
    {"StarSlashOutsideCommentIsText", u"a*/;b", {u"a*/", u"b"}},
    // Left open: runs to the end as one piece.
    {"UnterminatedString", u"a;'b;c\r\n", {u"a", u"'b;c\r\n"}},
    {"UnterminatedStringEndingInDoubledQuote", u"a;'b'';c", {u"a", u"'b'';c"}},
    {"UnterminatedQuotedIdentifier", u"a;\"b;c", {u"a", u"\"b;c"}},
    {"UnterminatedBrackets", u"a;[b;c", {u"a", u"[b;c"}},
    {"LineCommentOnLastLine", u"a;-- b;c", {u"a", u"-- b;c"}},
    {"UnterminatedBlockComment", u"a;/* b;c", {u"a", u"/* b;c"}},
    {"UnterminatedNestedBlockComment", u"a;/* /* */ b;c", {u"a", u"/* /* */ b;c"}},
    {"SlashStarSlashDoesNotClose", u"/*/;b", {u"/*/;b"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SplitStatementsTest, testing::ValuesIn(kSplitCases), CaseName());

}  // namespace
}  // namespace rss
