/*
 * Tests how StatementCutter and SplitStatements cut a script into pieces at semicolons and GO
 * lines, and which pieces they keep together. Each CutCase lists the expected piece texts in order
 * of execution, so a batch repeated by a GO count shows its pieces again each time. Every case
 * gets three checks: the piece texts, that pieces and separators rebuild the text with nothing
 * lost, and that a cutter fed a few characters at a time gives the same pieces and positions as
 * one given the whole text. The streamed cutter first needs a survey: FindGoLines over the text,
 * then FindJoinedPieces when MayJoinPieces allows it. Each survey pass reads the text afresh.
 */
#include "script/statement_cutter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "script/joined_pieces.h"
#include "text_in_parts.h"

namespace rss {
namespace {

// One case: a whole script and the texts of the pieces it must be cut into.
struct CutCase {
    const char* name;
    TextView text;
    // In the order of execution, a repeated batch's pieces again each time.
    std::vector<TextView> pieces;
};

void PrintTo(const CutCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

// Compares only the texts; separators and positions are left to the other two checks.
std::vector<Text> PieceTexts(TextView text) {
    std::vector<Text> texts;
    for (const Piece& piece : SplitStatements(text)) {
        texts.emplace_back(piece.text);
    }
    return texts;
}

// The pieces of the first pass over each batch, each followed by what ended it.
Text Reassembled(TextView text) {
    Text joined;
    for (const Piece& piece : SplitStatements(text)) {
        // Each piece views the input, so its offset is its data pointer minus the text's; in "a;b"
        // the piece b is at offset 2.
        const auto offset = static_cast<std::size_t>(piece.text.data() - text.data());
        // An offset that was already covered can only come from a repeated batch: the piece must
        // still view the same characters, but it is left out so that the rebuild holds each
        // character once.
        if (offset < joined.size()) {
            EXPECT_EQ(text.substr(offset, piece.text.size()), piece.text)
                << "a repeated piece views the text";
            continue;
        }
        // Otherwise the piece must begin just where the last separator ended. For "a;b", a and ";"
        // rebuild two characters, and b then starts at offset 2, giving back "a;b".
        EXPECT_EQ(offset, joined.size()) << "nothing between two pieces is lost";
        joined += piece.text;
        joined += piece.separator;
    }
    return joined;
}

// Each piece as the cutter gives it: its text, what ended it, and where it begins in the text.
struct CutPiece {
    Text text;
    Text separator;
    std::uint64_t position;

    bool operator==(const CutPiece&) const = default;
};

void PrintTo(const CutPiece& piece, std::ostream* out) {
    *out << '@' << piece.position << " \"" << ToUtf8(piece.text) << "\" / \"" << ToUtf8(piece.separator)
         << '"';
}

// Takes pieces until Next gives none, copying each with the position PositionOf reports for it.
std::vector<CutPiece> Cut(StatementCutter& cutter) {
    std::vector<CutPiece> pieces;
    while (const std::optional<Piece> piece = cutter.Next()) {
        pieces.push_back({Text(piece->text), Text(piece->separator), cutter.PositionOf(*piece)});
    }
    return pieces;
}

class CutTest : public testing::TestWithParam<CutCase> {};

TEST_P(CutTest, GivesThePiecesInOrder) {
    EXPECT_EQ(PieceTexts(GetParam().text),
              std::vector<Text>(GetParam().pieces.begin(), GetParam().pieces.end()));
}

TEST_P(CutTest, PiecesAndSeparatorsGiveBackTheText) {
    EXPECT_EQ(Reassembled(GetParam().text), GetParam().text);
}

// The survey of a run: the GO lines, then the joined pieces, each pass read in parts.
ScriptGoLines SurveyInParts(TextView text, std::size_t part) {
    TextInParts go_survey(text, part);
    // The first pass finds the GO lines, and MayJoinPieces decides from them whether a second pass
    // is needed to record joined pieces into the same go_lines.
    ScriptGoLines go_lines = FindGoLines(go_survey);
    if (MayJoinPieces(go_lines)) {
        // A new TextInParts, so the second pass starts again at the first character.
        TextInParts join_survey(text, part);
        FindJoinedPieces(join_survey, go_lines);
    }
    return go_lines;
}

// Read a few characters at a time, the text ends the window inside every literal, comment, GO line,
// line break, surrogate pair and block at least once; the pieces must not change.
TEST_P(CutTest, GivesTheSamePiecesWhenTheTextIsReadAFewCharactersAtATime) {
    // The cutter given the whole text is the reference; the streamed one must match it piece for
    // piece, positions included.
    const TextView text = GetParam().text;
    StatementCutter whole(text);
    const std::vector<CutPiece> expected = Cut(whole);
    for (const std::size_t part : {1, 2, 3, 7}) {
        TextInParts source(text, part);
        // The streamed cutter is given the survey of the same text, read in the same parts.
        StatementCutter streamed(source, SurveyInParts(text, part));
        EXPECT_EQ(Cut(streamed), expected) << "read " << part << " at a time";
    }
}

// A semicolon cuts only outside literals, quoted names, brackets and comments, and it becomes the
// separator, not part of a piece. So ";" alone gives two empty pieces and an empty text gives
// none. Anything left open runs to the end as one piece: "a;'b;c" gives a and 'b;c.
const CutCase kSemicolonCases[] = {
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
    {"SurrogatePairsStayWhole",
     u"SELECT '\U0001F600;' AS \U0001F600;\U0001F600x",
     {u"SELECT '\U0001F600;' AS \U0001F600", u"\U0001F600x"}},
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

INSTANTIATE_TEST_SUITE_P(Semicolons, CutTest, testing::ValuesIn(kSemicolonCases), CaseName());

// A GO line holds GO alone, in any case, with only blanks or a -- comment after it, and the line
// itself is the separator: "A CRLF GO CRLF B" gives "A CRLF" and "CRLF B". A count from 1 to
// 2147483647, leading zeros allowed, repeats the batch; 0, a sign, a larger number, a second word
// or a glued number leave the line as text.
const CutCase kGoLineCases[] = {
    {"EndsThePieceBeforeIt", u"A\r\nGO\r\nB\r\n", {u"A\r\n", u"\r\nB\r\n"}},
    {"AnyCase", u"A\r\ngo\r\nB\r\nGo\r\nC\r\ngO\r\n", {u"A\r\n", u"\r\nB\r\n", u"\r\nC\r\n", u"\r\n"}},
    {"BlanksAround", u"A\r\n  GO\t \r\nB", {u"A\r\n", u"\r\nB"}},
    {"TrailingComment", u"A\r\nGO -- next batch; really\r\nB", {u"A\r\n", u"\r\nB"}},
    {"CommentRightAfterGo", u"A\r\nGO--x\r\nB", {u"A\r\n", u"\r\nB"}},
    {"FirstLine", u"GO\r\nA", {u"", u"\r\nA"}},
    {"LastLineWithoutBreak", u"A\r\nGO", {u"A\r\n", u""}},
    {"TwoInARow", u"A\r\nGO\r\n\r\ngo\r\nB", {u"A\r\n", u"\r\n\r\n", u"\r\nB"}},
    {"AfterASemicolon", u"A;\r\nGO\r\nB;\r\n", {u"A", u"\r\n", u"\r\nB", u"\r\n"}},
    {"LoneLineFeeds", u"A\nGO\nB", {u"A\n", u"\nB"}},
    {"LoneCarriageReturns", u"A\rGO\rB", {u"A\r", u"\rB"}},
    {"AfterALineComment", u"A -- x\r\nGO\r\nB", {u"A -- x\r\n", u"\r\nB"}},
    {"AfterABlockCommentClosedOnTheLineBefore", u"A /* x\r\n*/\r\nGO\r\nB", {u"A /* x\r\n*/\r\n", u"\r\nB"}},
    // Repeat counts: the whole batch, every piece since the previous GO line, n times.
    {"CountRepeatsTheBatch", u"A;B\r\nGO 3\r\nC", {u"A", u"B\r\n", u"A", u"B\r\n", u"A", u"B\r\n", u"\r\nC"}},
    {"CountRepeatsOnlyItsOwnBatch",
     u"A\r\nGO\r\nB\r\nGO 2\r\n",
     {u"A\r\n", u"\r\nB\r\n", u"\r\nB\r\n", u"\r\n"}},
    {"CountOfOne", u"A\r\nGO 1\r\nB", {u"A\r\n", u"\r\nB"}},
    {"CountWithLeadingZeroAndComment", u"A\r\ngo 02 -- twice\r\nB", {u"A\r\n", u"A\r\n", u"\r\nB"}},
    {"CountOnTheFirstLineRepeatsTheEmptyBatch", u"GO 2\r\nA", {u"", u"", u"\r\nA"}},
    {"CountRepeatsABlock",
     u"BEGIN SELECT 1; END\r\nGO 2\r\n",
     {u"BEGIN SELECT 1; END\r\n", u"BEGIN SELECT 1; END\r\n", u"\r\n"}},
    // Lines that are not GO lines stay text.
    {"CountOfZero", u"A\r\nGO 0\r\nB", {u"A\r\nGO 0\r\nB"}},
    {"NegativeCount", u"A\r\nGO -1\r\nB", {u"A\r\nGO -1\r\nB"}},
    {"CountBeyondTheLargest", u"A\r\nGO 2147483648\r\nB", {u"A\r\nGO 2147483648\r\nB"}},
    {"CountThatIsNoNumber", u"A\r\nGO 2x\r\nB", {u"A\r\nGO 2x\r\nB"}},
    {"TwoCounts", u"A\r\nGO 2 3\r\nB", {u"A\r\nGO 2 3\r\nB"}},
    {"CountGluedToGo", u"A\r\nGO5\r\nB", {u"A\r\nGO5\r\nB"}},
    {"Goto", u"A\r\nGOTO x\r\nB", {u"A\r\nGOTO x\r\nB"}},
    {"WordAfterGo", u"A\r\nGO ON\r\nB", {u"A\r\nGO ON\r\nB"}},
    {"SemicolonAfterGo", u"A\r\nGO;\r\nB", {u"A\r\nGO", u"\r\nB"}},
    {"BlockCommentAfterGo", u"A\r\nGO /* x */\r\nB", {u"A\r\nGO /* x */\r\nB"}},
    {"GoAfterText", u"SELECT 1 GO\r\nB", {u"SELECT 1 GO\r\nB"}},
    {"InAString", u"SELECT 'a\r\nGO\r\nb'\r\n", {u"SELECT 'a\r\nGO\r\nb'\r\n"}},
    {"InAQuotedName", u"SELECT \"a\r\nGO\r\nb\"\r\n", {u"SELECT \"a\r\nGO\r\nb\"\r\n"}},
    {"InBrackets", u"SELECT [a\r\nGO\r\nb]\r\n", {u"SELECT [a\r\nGO\r\nb]\r\n"}},
    {"InABlockComment", u"/*\r\nGO\r\n*/ A", {u"/*\r\nGO\r\n*/ A"}},
    {"InALineComment", u"-- GO\r\nA", {u"-- GO\r\nA"}},
};

// CountRepeatsTheBatch traced: "A;B CRLF GO 3 CRLF C" gives A and "B CRLF" three times over, then
// "CRLF C" once, because the last batch has no count of its own.
INSTANTIATE_TEST_SUITE_P(GoLines, CutTest, testing::ValuesIn(kGoLineCases), CaseName());

// BEGIN opens a block and its END closes it, with CASE ... END counted as well, so no semicolon
// inside cuts; a GO line closes every open block. BEGIN followed by TRAN, TRANSACTION,
// DISTRIBUTED, DIALOG, CONVERSATION, DEFERRED, IMMEDIATE or EXCLUSIVE is a statement of its own
// and opens nothing, and END CONVERSATION closes nothing.
const CutCase kBlockCases[] = {
    {"BeginEnd",
     u"IF 1=1 BEGIN PRINT 'a'; SET NOEXEC ON; END;\r\nB;",
     {u"IF 1=1 BEGIN PRINT 'a'; SET NOEXEC ON; END", u"\r\nB", u""}},
    {"LowerCase",
     u"if 1=1 begin print 'a'; set noexec on; end;b",
     {u"if 1=1 begin print 'a'; set noexec on; end", u"b"}},
    {"Nested",
     u"WHILE 1=1 BEGIN IF 1=1 BEGIN SELECT 1; END; SELECT 2; END;x",
     {u"WHILE 1=1 BEGIN IF 1=1 BEGIN SELECT 1; END; SELECT 2; END", u"x"}},
    {"TryCatch",
     u"BEGIN TRY SELECT 1/0; END TRY BEGIN CATCH PRINT 'e'; END CATCH;x",
     {u"BEGIN TRY SELECT 1/0; END TRY BEGIN CATCH PRINT 'e'; END CATCH", u"x"}},
    {"Atomic",
     u"BEGIN ATOMIC WITH (LANGUAGE = N'English') INSERT t VALUES (1); RETURN 0; END;x",
     {u"BEGIN ATOMIC WITH (LANGUAGE = N'English') INSERT t VALUES (1); RETURN 0; END", u"x"}},
    {"CaseInsideABlock",
     u"BEGIN SELECT CASE WHEN a = 1 THEN 1 END; SELECT 2; END;x",
     {u"BEGIN SELECT CASE WHEN a = 1 THEN 1 END; SELECT 2; END", u"x"}},
    {"CaseAtTheTopLevel",
     u"SELECT CASE WHEN 1=1 THEN 'a' ELSE 'b' END;x",
     {u"SELECT CASE WHEN 1=1 THEN 'a' ELSE 'b' END", u"x"}},
    {"Trigger",
     u"CREATE TRIGGER t AFTER INSERT ON x BEGIN UPDATE y SET a = 1; DELETE FROM z; END;\r\nSELECT 1;\r\n",
     {u"CREATE TRIGGER t AFTER INSERT ON x BEGIN UPDATE y SET a = 1; DELETE FROM z; END", u"\r\nSELECT 1",
      u"\r\n"}},
    {"CommentBeforeTheFirstStatement",
     u"BEGIN -- a; b\r\n /* c */ UPDATE t SET a = 1; END;x",
     {u"BEGIN -- a; b\r\n /* c */ UPDATE t SET a = 1; END", u"x"}},
    {"EndConversationClosesNothing",
     u"BEGIN END CONVERSATION @h; SELECT 1; END;x",
     {u"BEGIN END CONVERSATION @h; SELECT 1; END", u"x"}},
    {"LeftOpenRunsToTheEnd", u"BEGIN UPDATE t SET a = 1; x;y\r\n", {u"BEGIN UPDATE t SET a = 1; x;y\r\n"}},
    {"GoLineEndsAnOpenBlock",
     u"BEGIN UPDATE t SET a = 1;\r\nGO\r\nB;C",
     {u"BEGIN UPDATE t SET a = 1;\r\n", u"\r\nB", u"C"}},
    {"GoLineEndsOpenBlocksAndCase",
     u"BEGIN BEGIN SELECT CASE\r\nGO\r\nB;C",
     {u"BEGIN BEGIN SELECT CASE\r\n", u"\r\nB", u"C"}},
    // BEGIN and END that are statements: cut as any other statement.
    {"BeginTran",
     u"BEGIN TRAN;UPDATE t SET a = 1;COMMIT;",
     {u"BEGIN TRAN", u"UPDATE t SET a = 1", u"COMMIT", u""}},
    {"BeginTransaction", u"begin transaction;x", {u"begin transaction", u"x"}},
    {"BeginDistributedTransaction",
     u"BEGIN DISTRIBUTED TRANSACTION;x",
     {u"BEGIN DISTRIBUTED TRANSACTION", u"x"}},
    {"BeginDialog",
     u"BEGIN DIALOG @h FROM SERVICE s TO SERVICE 't';x",
     {u"BEGIN DIALOG @h FROM SERVICE s TO SERVICE 't'", u"x"}},
    {"BeginConversationTimer",
     u"BEGIN CONVERSATION TIMER (@h) TIMEOUT = 5;x",
     {u"BEGIN CONVERSATION TIMER (@h) TIMEOUT = 5", u"x"}},
    {"BareBegin", u"BEGIN;UPDATE t SET a = 1;END;x", {u"BEGIN", u"UPDATE t SET a = 1", u"END", u"x"}},
    {"BeginAtTheEnd", u"x;BEGIN", {u"x", u"BEGIN"}},
    {"SqliteBeginDeferred", u"BEGIN DEFERRED TRANSACTION;x", {u"BEGIN DEFERRED TRANSACTION", u"x"}},
    {"SqliteBeginImmediate",
     u"BEGIN IMMEDIATE;x;END TRANSACTION;y",
     {u"BEGIN IMMEDIATE", u"x", u"END TRANSACTION", u"y"}},
    {"SqliteBeginExclusive", u"BEGIN EXCLUSIVE;x;COMMIT;y", {u"BEGIN EXCLUSIVE", u"x", u"COMMIT", u"y"}},
    {"EndConversationAtTheTopLevel", u"END CONVERSATION @h;x", {u"END CONVERSATION @h", u"x"}},
    {"StrayEnd", u"END;x;END END;y", {u"END", u"x", u"END END", u"y"}},
};

// Nested traced: in "WHILE 1=1 BEGIN IF 1=1 BEGIN SELECT 1; END; SELECT 2; END;x" the depth goes
// 1, 2, 1 and 0, so only the ";" after the last END cuts.
INSTANTIATE_TEST_SUITE_P(Blocks, CutTest, testing::ValuesIn(kBlockCases), CaseName());

// The END of a temporal or ledger table's generated column closes nothing.
const CutCase kGeneratedColumnEndCases[] = {
    {"RowEndInsideABlock",
     u"IF OBJECT_ID(N'dbo.t', N'U') IS NOT NULL\r\nBEGIN\r\n    ALTER TABLE dbo.t ADD SysEnd datetime2 "
     u"GENERATED ALWAYS AS ROW END HIDDEN NOT NULL, PERIOD FOR SYSTEM_TIME (SysStart, SysEnd);\r\n    ALTER "
     u"TABLE dbo.t SET (SYSTEM_VERSIONING = ON);\r\nEND\r\n",
     {u"IF OBJECT_ID(N'dbo.t', N'U') IS NOT NULL\r\nBEGIN\r\n    ALTER TABLE dbo.t ADD SysEnd datetime2 "
      u"GENERATED ALWAYS AS ROW END HIDDEN NOT NULL, PERIOD FOR SYSTEM_TIME (SysStart, SysEnd);\r\n    ALTER "
      u"TABLE dbo.t SET (SYSTEM_VERSIONING = ON);\r\nEND\r\n"}},
    {"TransactionIdAndSequenceNumberEndInsideABlock",
     u"BEGIN CREATE TABLE l (a int, s bigint GENERATED ALWAYS AS transaction_id end, n bigint GENERATED "
     u"ALWAYS AS Sequence_Number\r\n  END); SELECT 1; END;x",
     {u"BEGIN CREATE TABLE l (a int, s bigint GENERATED ALWAYS AS transaction_id end, n bigint GENERATED "
      u"ALWAYS AS Sequence_Number\r\n  END); SELECT 1; END",
      u"x"}},
    {"CommentBetweenRowAndEnd",
     u"BEGIN ALTER TABLE t ADD e datetime2 GENERATED ALWAYS AS ROW /* a */ -- b\r\n END; SELECT 1; END;x",
     {u"BEGIN ALTER TABLE t ADD e datetime2 GENERATED ALWAYS AS ROW /* a */ -- b\r\n END; SELECT 1; END",
      u"x"}},
    {"RowEndAtTheTopLevel",
     u"CREATE TABLE t (s datetime2 GENERATED ALWAYS AS ROW START, e datetime2 GENERATED ALWAYS AS ROW "
     u"END);x",
     {u"CREATE TABLE t (s datetime2 GENERATED ALWAYS AS ROW START, e datetime2 GENERATED ALWAYS AS ROW "
      u"END)",
      u"x"}},
    {"SequenceNumberEndAtTheTopLevel",
     u"ALTER TABLE t ADD n bigint GENERATED ALWAYS AS SEQUENCE_NUMBER END;x",
     {u"ALTER TABLE t ADD n bigint GENERATED ALWAYS AS SEQUENCE_NUMBER END", u"x"}},
    // Only the word of code right before END counts.
    {"RowInACommentBeforeEndStillCloses",
     u"BEGIN SELECT 1 -- ROW\r\nEND;x",
     {u"BEGIN SELECT 1 -- ROW\r\nEND", u"x"}},
    {"RowInALiteralBeforeEndStillCloses", u"BEGIN SELECT 'ROW' END;x", {u"BEGIN SELECT 'ROW' END", u"x"}},
    {"WordEndingInRowStillCloses", u"BEGIN SELECT arrow END;x", {u"BEGIN SELECT arrow END", u"x"}},
    {"RowAfterSemicolonStillCloses", u"BEGIN SELECT ROW; END;x", {u"BEGIN SELECT ROW; END", u"x"}},
    {"RowWithoutGeneratedAlwaysAsStillCloses", u"BEGIN SELECT row END;x", {u"BEGIN SELECT row END", u"x"}},
    {"GeneratedAlwaysAsRowStartClosesNothingEither",
     u"BEGIN CREATE TABLE t (s datetime2 GENERATED ALWAYS AS ROW START, a int); END;x",
     {u"BEGIN CREATE TABLE t (s datetime2 GENERATED ALWAYS AS ROW START, a int); END", u"x"}},
    {"QualifiedTransactionIdBeforeEndStillCloses",
     u"IF 1=1 BEGIN UPDATE t SET a = s.a FROM s JOIN t ON s.transaction_id = t.transaction_id END; SELECT 1;",
     {u"IF 1=1 BEGIN UPDATE t SET a = s.a FROM s JOIN t ON s.transaction_id = t.transaction_id END",
      u" SELECT 1", u""}},
    {"SequenceNumberBeforeTheEndOfACaseStillCloses",
     u"SELECT CASE WHEN x = 1 THEN t.sequence_number END FROM t; SELECT 2;",
     {u"SELECT CASE WHEN x = 1 THEN t.sequence_number END FROM t", u" SELECT 2", u""}},
};

// An END closes nothing when the word of code before it, past any comments, is ROW, TRANSACTION_ID
// or SEQUENCE_NUMBER, unqualified and itself after GENERATED ALWAYS AS. A bare ROW, a qualified
// t.sequence_number, a ";" in between, or the word inside a literal, comment or longer name leave
// END closing as usual.
INSTANTIATE_TEST_SUITE_P(GeneratedColumnEnds,
                         CutTest,
                         testing::ValuesIn(kGeneratedColumnEndCases),
                         CaseName());

// BEGIN followed by ";".
const CutCase kBeginSemicolonCases[] = {
    {"AfterIf",
     u"IF @sample_pct IS NULL\r\nBEGIN;\r\n    SET @sample_pct = 20;\r\nEND;\r\nSELECT 1;\r\n",
     {u"IF @sample_pct IS NULL\r\nBEGIN;\r\n    SET @sample_pct = 20;\r\nEND", u"\r\nSELECT 1", u"\r\n"}},
    {"AfterElse",
     u"IF 1=1 SELECT 1 ELSE BEGIN; SELECT 2; END;x",
     {u"IF 1=1 SELECT 1 ELSE BEGIN; SELECT 2; END", u"x"}},
    {"AfterWhile",
     u"WHILE @i < 3 begin ; SET @i += 1; end;x",
     {u"WHILE @i < 3 begin ; SET @i += 1; end", u"x"}},
    {"AfterIfInAScriptWithGoLines",
     u"IF 1=1\r\nBEGIN;\r\n  SET @a = 2;\r\nEND;\r\nGO\r\n",
     {u"IF 1=1\r\nBEGIN;\r\n  SET @a = 2;\r\nEND", u"\r\n", u"\r\n"}},
    {"AfterWhileInAScriptWithGoLines",
     u"WHILE 1=0 BEGIN; SELECT 1; END;\r\nGO\r\n",
     {u"WHILE 1=0 BEGIN; SELECT 1; END", u"\r\n", u"\r\n"}},
    {"FirstInAScriptWithGoLines",
     u"BEGIN;\r\n  SELECT 1;\r\nEND;\r\nGO\r\nSELECT 2;\r\n",
     {u"BEGIN;\r\n  SELECT 1;\r\nEND", u"\r\n", u"\r\nSELECT 2", u"\r\n"}},
    {"FirstWithAGoLineOnlyBeforeIt",
     u"SELECT 0\r\nGO\r\nBEGIN; SELECT 1; END;x",
     {u"SELECT 0\r\n", u"\r\nBEGIN; SELECT 1; END", u"x"}},
    {"CommentBetweenBeginAndSemicolon",
     u"IF 1=1 BEGIN /* x */ -- y\r\n; SELECT 1; END;x",
     {u"IF 1=1 BEGIN /* x */ -- y\r\n; SELECT 1; END", u"x"}},
    {"NestedInsideABlock",
     u"IF 1=1 BEGIN SELECT 1; BEGIN; SELECT 2; END; SELECT 3; END;x",
     {u"IF 1=1 BEGIN SELECT 1; BEGIN; SELECT 2; END; SELECT 3; END", u"x"}},
    // SQLite's transaction, in a script without GO lines.
    {"SqliteBegin", u"BEGIN;\r\nUPDATE t SET a = 1;\r\n", {u"BEGIN", u"\r\nUPDATE t SET a = 1", u"\r\n"}},
    {"SqliteBeginCommit",
     u"BEGIN;\r\nINSERT INTO t VALUES (1);\r\nCOMMIT;\r\n",
     {u"BEGIN", u"\r\nINSERT INTO t VALUES (1)", u"\r\nCOMMIT", u"\r\n"}},
    {"SqliteBeginAfterAComment",
     u"-- all or nothing\r\nbegin;\r\nDELETE FROM t;\r\nEND;\r\n",
     {u"-- all or nothing\r\nbegin", u"\r\nDELETE FROM t", u"\r\nEND", u"\r\n"}},
    {"GoOnlyInACommentOrLiteral",
     u"BEGIN;\r\nSELECT '\r\nGO\r\n' /*\r\nGO\r\n*/;\r\nCOMMIT;",
     {u"BEGIN", u"\r\nSELECT '\r\nGO\r\n' /*\r\nGO\r\n*/", u"\r\nCOMMIT", u""}},
};

// After IF, ELSE or WHILE, inside a block, or in a script that has a GO line anywhere, "BEGIN;"
// opens a block that runs to its END. In a script with no GO line, a BEGIN; with nothing before it
// is a transaction statement and is cut as usual, even when GO appears inside a literal or
// comment.
INSTANTIATE_TEST_SUITE_P(BeginSemicolon, CutTest, testing::ValuesIn(kBeginSemicolonCases), CaseName());

// A MERGE statement keeps the ";" that ends it; nothing else does.
const CutCase kMergeCases[] = {
    {"AtTheTopLevel",
     u"MERGE t USING s ON t.id = s.id WHEN MATCHED THEN UPDATE SET a = s.a;\r\nSELECT 1;\r\n",
     {u"MERGE t USING s ON t.id = s.id WHEN MATCHED THEN UPDATE SET a = s.a;", u"\r\nSELECT 1", u"\r\n"}},
    {"AfterACommentAndBlanks",
     u"SELECT 0;\r\n-- sync; now\r\n  MERGE INTO t USING s ON 1=1 WHEN NOT MATCHED THEN INSERT VALUES (1);x",
     {u"SELECT 0",
      u"\r\n-- sync; now\r\n  MERGE INTO t USING s ON 1=1 WHEN NOT MATCHED THEN INSERT VALUES (1);", u"x"}},
    {"LowerCase",
     u"merge t using s on 1=1 when matched then delete;x",
     {u"merge t using s on 1=1 when matched then delete;", u"x"}},
    {"AfterCommonTableExpressions",
     u"WITH a (id) AS (SELECT id FROM x), b AS (SELECT 1 AS id UNION SELECT 2) MERGE t USING a ON t.id = "
     u"a.id WHEN MATCHED THEN DELETE;x",
     {u"WITH a (id) AS (SELECT id FROM x), b AS (SELECT 1 AS id UNION SELECT 2) MERGE t USING a ON t.id = "
      u"a.id WHEN MATCHED THEN DELETE;",
      u"x"}},
    {"WithBeforeSelectKeepsNoSemicolon",
     u"WITH a AS (SELECT 1 AS m) SELECT m AS merge_count FROM a;x",
     {u"WITH a AS (SELECT 1 AS m) SELECT m AS merge_count FROM a", u"x"}},
    {"WithBeforeInsertOfAMergeTable",
     u"WITH a AS (SELECT 1 AS v) INSERT INTO [merge] SELECT v FROM a;x",
     {u"WITH a AS (SELECT 1 AS v) INSERT INTO [merge] SELECT v FROM a", u"x"}},
    {"InsideABlockAsBefore",
     u"IF 1=1 BEGIN MERGE t USING s ON 1=1 WHEN MATCHED THEN DELETE; END;x",
     {u"IF 1=1 BEGIN MERGE t USING s ON 1=1 WHEN MATCHED THEN DELETE; END", u"x"}},
    {"NamesThatHoldTheLetters",
     u"SELECT merged, \"MERGE\", [Merge], t.merge FROM merge_log;UPDATE merges SET a = 'MERGE';x",
     {u"SELECT merged, \"MERGE\", [Merge], t.merge FROM merge_log", u"UPDATE merges SET a = 'MERGE'", u"x"}},
    {"InACommentBeforeOtherCode", u"/* MERGE */ DELETE FROM t;x", {u"/* MERGE */ DELETE FROM t", u"x"}},
    {"EndedByAGoLine",
     u"MERGE t USING s ON 1=1 WHEN MATCHED THEN DELETE\r\nGO\r\n",
     {u"MERGE t USING s ON 1=1 WHEN MATCHED THEN DELETE\r\n", u"\r\n"}},
    {"RepeatedWithItsBatch",
     u"MERGE t USING s ON 1=1 WHEN MATCHED THEN DELETE;\r\nGO 2\r\n",
     {u"MERGE t USING s ON 1=1 WHEN MATCHED THEN DELETE;", u"\r\n",
      u"MERGE t USING s ON 1=1 WHEN MATCHED THEN DELETE;", u"\r\n", u"\r\n"}},
};

// A piece whose first word of code is MERGE, or that reaches MERGE after a WITH list of common
// table expressions, keeps its closing ";" in its text. MERGE inside a name, in quotes or
// brackets, after a dot, or in a comment does not count, and inside a block the block rule decides
// the cut as before.
INSTANTIATE_TEST_SUITE_P(Merge, CutTest, testing::ValuesIn(kMergeCases), CaseName());

// Words that look like keywords but are not: they neither open nor close a block.
const CutCase kWordCases[] = {
    {"InsideABlock",
     u"BEGIN UPDATE t SET [End] = 1, \"end\" = 2, t.end = 3, @end = 4, #end = 5, end_date = 6, 'END' = 7 -- "
     u"END\r\n;"
     u" /* END */ SELECT endx, xend, _end, $end, end1; END;x",
     {u"BEGIN UPDATE t SET [End] = 1, \"end\" = 2, t.end = 3, @end = 4, #end = 5, end_date = 6, 'END' = 7 -- "
      u"END\r\n;"
      u" /* END */ SELECT endx, xend, _end, $end, end1; END",
      u"x"}},
    {"BeginAsAPartOfANameOrInText",
     u"SELECT begin_date, [Begin], \"begin\", 'BEGIN SELECT', t.begin\r\nUPDATE x;y -- BEGIN SELECT\r\n;z",
     {u"SELECT begin_date, [Begin], \"begin\", 'BEGIN SELECT', t.begin\r\nUPDATE x", u"y -- BEGIN SELECT\r\n",
      u"z"}},
    {"CaseInANameOrInText",
     u"SELECT [Case], \"case\", t.case, @case, case_id, 'CASE' /* CASE */;x",
     {u"SELECT [Case], \"case\", t.case, @case, case_id, 'CASE' /* CASE */", u"x"}},
    {"SqliteColumnsNamedBeginAndEnd",
     u"CREATE TABLE e(begin INT, end INT);\r\nINSERT INTO e(begin, end) VALUES (1, 2);\r\nUPDATE e SET begin "
     u"= 3;\r\n",
     {u"CREATE TABLE e(begin INT, end INT)", u"\r\nINSERT INTO e(begin, end) VALUES (1, 2)",
      u"\r\nUPDATE e SET begin = 3", u"\r\n"}},
    {"NonAsciiLettersBelongToTheWord", u"SELECT beginé\r\nUPDATE x;y", {u"SELECT beginé\r\nUPDATE x", u"y"}},
};

// A keyword counts only as a bare whole word of code. Brackets, quotes, a qualifying dot, a
// leading @, # or $, an attached letter, digit, underscore or non-ASCII letter, a literal or a
// comment each make it an ordinary word. SQLite columns named begin and end in these cases open
// and close nothing.
INSTANTIATE_TEST_SUITE_P(Words, CutTest, testing::ValuesIn(kWordCases), CaseName());

// A CREATE, ALTER or CREATE OR ALTER of a procedure, PROC, function or trigger at the start of a
// statement makes the rest of its batch one piece, up to the GO line or the end of the text.
// Without any GO line, a body that is not one BEGIN ... END block runs to the end of the text,
// while a block body ends at its END and the next ";" cuts.
const CutCase kRoutineCases[] = {
    // In a script with GO lines a routine's body runs to the end of its batch.
    {"PlainBodyRunsToTheGoLine",
     u"CREATE PROCEDURE p AS SET NOCOUNT ON; SELECT 1;\r\nGO\r\nSELECT 2;\r\n",
     {u"CREATE PROCEDURE p AS SET NOCOUNT ON; SELECT 1;\r\n", u"\r\nSELECT 2", u"\r\n"}},
    {"BlockBodyWithStatementsAfterIt",
     u"CREATE PROC p AS BEGIN SELECT 1; END; SELECT 2;\r\ngo\r\n",
     {u"CREATE PROC p AS BEGIN SELECT 1; END; SELECT 2;\r\n", u"\r\n"}},
    {"LastBatchRunsToTheEnd",
     u"SELECT 1\r\nGO\r\nCREATE FUNCTION f() RETURNS INT AS BEGIN DECLARE @a INT; RETURN 1; END;\r\nSELECT "
     u"2;\r\n",
     {u"SELECT 1\r\n",
      u"\r\nCREATE FUNCTION f() RETURNS INT AS BEGIN DECLARE @a INT; RETURN 1; END;\r\nSELECT 2;\r\n"}},
    {"CreateOrAlter",
     u"create or alter trigger t on x after insert as print 'a'; print 'b';\r\nGO\r\n",
     {u"create or alter trigger t on x after insert as print 'a'; print 'b';\r\n", u"\r\n"}},
    {"Alter",
     u"ALTER PROCEDURE p AS SELECT 1; SELECT 2;\r\nGO\r\n",
     {u"ALTER PROCEDURE p AS SELECT 1; SELECT 2;\r\n", u"\r\n"}},
    {"AfterAStatementOfItsOwn",
     u"SET NOCOUNT ON;\r\n-- p; the procedure\r\nCREATE PROCEDURE p AS SELECT 1; SELECT 2;\r\nGO\r\n",
     {u"SET NOCOUNT ON", u"\r\n-- p; the procedure\r\nCREATE PROCEDURE p AS SELECT 1; SELECT 2;\r\n",
      u"\r\n"}},
    {"RepeatedWithItsBatch",
     u"CREATE PROC p AS SELECT 1; SELECT 2;\r\nGO 2\r\n",
     {u"CREATE PROC p AS SELECT 1; SELECT 2;\r\n", u"CREATE PROC p AS SELECT 1; SELECT 2;\r\n", u"\r\n"}},
    // Not routines: cut as any statement.
    {"CreateInTheMiddleOfAStatement",
     u"GRANT CREATE PROCEDURE TO u; SELECT 1;\r\nGO\r\n",
     {u"GRANT CREATE PROCEDURE TO u", u" SELECT 1", u"\r\n", u"\r\n"}},
    {"CreateTable",
     u"CREATE TABLE p(a INT); SELECT 1;\r\nGO\r\n",
     {u"CREATE TABLE p(a INT)", u" SELECT 1", u"\r\n", u"\r\n"}},
    {"CreateOrReplace",
     u"CREATE OR REPLACE PROCEDURE p; SELECT 1;\r\nGO\r\n",
     {u"CREATE OR REPLACE PROCEDURE p", u" SELECT 1", u"\r\n", u"\r\n"}},
    {"InAString",
     u"EXEC('CREATE PROCEDURE p AS SELECT 1; SELECT 2'); SELECT 3;\r\nGO\r\n",
     {u"EXEC('CREATE PROCEDURE p AS SELECT 1; SELECT 2')", u" SELECT 3", u"\r\n", u"\r\n"}},
    // Without any GO line a T-SQL body that is not one BEGIN ... END block runs to the end of the text.
    {"NoGoPlainBody",
     u"CREATE PROCEDURE p AS SET NOCOUNT ON; SELECT 1;\r\n",
     {u"CREATE PROCEDURE p AS SET NOCOUNT ON; SELECT 1;\r\n"}},
    {"NoGoBodyAfterAStatement",
     u"SELECT 1;\r\nCREATE TRIGGER t ON x AFTER INSERT AS PRINT 'a'; PRINT 'b';\r\n",
     {u"SELECT 1", u"\r\nCREATE TRIGGER t ON x AFTER INSERT AS PRINT 'a'; PRINT 'b';\r\n"}},
    {"NoGoBodyWithoutSemicolons",
     u"CREATE PROCEDURE p AS SELECT 1;\r\nCREATE PROCEDURE q AS SELECT 2;\r\nSELECT 3;\r\n",
     {u"CREATE PROCEDURE p AS SELECT 1;\r\nCREATE PROCEDURE q AS SELECT 2;\r\nSELECT 3;\r\n"}},
    {"GoOnlyInAString",
     u"CREATE PROC p AS SELECT 1; SELECT '\r\nGO\r\n';\r\n",
     {u"CREATE PROC p AS SELECT 1; SELECT '\r\nGO\r\n';\r\n"}},
    {"NoGoInlineFunction",
     u"CREATE FUNCTION f(@a AS int) RETURNS TABLE AS RETURN (SELECT @a AS a);\r\nSELECT 2;",
     {u"CREATE FUNCTION f(@a AS int) RETURNS TABLE AS RETURN (SELECT @a AS a);\r\nSELECT 2;"}},
    {"NoGoExecuteAsBeforeTheBody",
     u"CREATE PROCEDURE p WITH EXECUTE AS OWNER AS SET NOCOUNT ON; SELECT 1;",
     {u"CREATE PROCEDURE p WITH EXECUTE AS OWNER AS SET NOCOUNT ON; SELECT 1;"}},
    {"NoGoBeginTranBeginsTheBody",
     u"ALTER PROC p AS BEGIN TRAN; COMMIT;\r\nSELECT 1;",
     {u"ALTER PROC p AS BEGIN TRAN; COMMIT;\r\nSELECT 1;"}},
    // A body that is one block ends where its block ends, at the next ";" as before.
    {"NoGoBlockBody",
     u"CREATE PROCEDURE p AS BEGIN SELECT 1; SELECT 2; END;\r\nSELECT 3;\r\n",
     {u"CREATE PROCEDURE p AS BEGIN SELECT 1; SELECT 2; END", u"\r\nSELECT 3", u"\r\n"}},
    {"NoGoParameterWithAsAndABlockBody",
     u"CREATE PROCEDURE p @a AS int = 1 AS BEGIN; SELECT @a; END;\r\nSELECT 2;",
     {u"CREATE PROCEDURE p @a AS int = 1 AS BEGIN; SELECT @a; END", u"\r\nSELECT 2", u""}},
    {"NoGoFunctionWithABlockBody",
     u"CREATE FUNCTION f() RETURNS @t TABLE (a int) AS BEGIN INSERT @t VALUES (1); RETURN; END;SELECT 2;",
     {u"CREATE FUNCTION f() RETURNS @t TABLE (a int) AS BEGIN INSERT @t VALUES (1); RETURN; END", u"SELECT 2",
      u""}},
    // SQLite's trigger has no AS: its body is its block.
    {"SqliteTriggerWithACastInItsCondition",
     u"CREATE TRIGGER t AFTER INSERT ON x WHEN CAST(new.a AS INT) > 0 BEGIN UPDATE y SET a = 1; "
     u"END;\r\nSELECT "
     u"1;",
     {u"CREATE TRIGGER t AFTER INSERT ON x WHEN CAST(new.a AS INT) > 0 BEGIN UPDATE y SET a = 1; END",
      u"\r\nSELECT 1", u""}},
};

// The AS in "@a AS int", in WITH EXECUTE AS OWNER or in CAST(new.a AS INT) is not the one that
// starts the body, so a BEGIN later in the statement still decides that the body is a block.
INSTANTIATE_TEST_SUITE_P(Routines, CutTest, testing::ValuesIn(kRoutineCases), CaseName());

// A ";" before ELSE ends no piece that holds an IF.
const CutCase kElseCases[] = {
    {"ElseAfterTheSemicolon",
     u"IF @x = 1 PRINT 'a'; ELSE PRINT 'b';x",
     {u"IF @x = 1 PRINT 'a'; ELSE PRINT 'b'", u"x"}},
    {"CommentsBeforeElse",
     u"IF 1=1 PRINT 'a'; -- then\r\n/* or */ else PRINT 'b';x",
     {u"IF 1=1 PRINT 'a'; -- then\r\n/* or */ else PRINT 'b'", u"x"}},
    {"ElseAfterABlock",
     u"IF 1=1 BEGIN PRINT 'a'; END;\r\nELSE BEGIN PRINT 'b'; END;\r\nx",
     {u"IF 1=1 BEGIN PRINT 'a'; END;\r\nELSE BEGIN PRINT 'b'; END", u"\r\nx"}},
    {"ElseInACommentStillCuts",
     u"IF 1=1 PRINT 'a'; -- ELSE\r\nPRINT 'b';x",
     {u"IF 1=1 PRINT 'a'", u" -- ELSE\r\nPRINT 'b'", u"x"}},
    {"ElseInALiteralStillCuts", u"SELECT 1;'ELSE';x", {u"SELECT 1", u"'ELSE'", u"x"}},
    {"WordBeginningWithElseStillCuts", u"SELECT 1; elsewhere;x", {u"SELECT 1", u" elsewhere", u"x"}},
    // Statements without ";" before the IF, as many T-SQL scripts are written.
    {"IfAfterOtherStatements",
     u"UPDATE t SET a = 1\r\nif @@ROWCOUNT = 0 PRINT 'none'; ELSE PRINT 'some';x",
     {u"UPDATE t SET a = 1\r\nif @@ROWCOUNT = 0 PRINT 'none'; ELSE PRINT 'some'", u"x"}},
    {"ElseAfterAPieceWithoutIfCuts", u"SELECT 1; ELSE PRINT 'b';x", {u"SELECT 1", u" ELSE PRINT 'b'", u"x"}},
    {"IfInALiteralOrAsPartOfAWord",
     u"SELECT 'IF', ifnull(a, 1), t.if FROM t; ELSE;x",
     {u"SELECT 'IF', ifnull(a, 1), t.if FROM t", u" ELSE", u"x"}},
    {"TheIfOfAnEarlierPieceDoesNotCount",
     u"IF 1=1 PRINT 'a';PRINT 'b'; ELSE;x",
     {u"IF 1=1 PRINT 'a'", u"PRINT 'b'", u" ELSE", u"x"}},
    {"NorThatOfAPieceJoinedToIt",
     u"DECLARE @a int;IF @a = 1 PRINT 1;SELECT @a; ELSE;x",
     {u"DECLARE @a int;IF @a = 1 PRINT 1;SELECT @a", u" ELSE", u"x"}},
};

// A ";" followed by ELSE, past any comments, does not cut when the piece it ends holds a bare IF.
// In "IF 1=1 PRINT 'a';PRINT 'b'; ELSE;x" the IF lies in the piece before PRINT 'b', so the ";"
// before ELSE cuts. ELSE in a comment or literal, or as part of a longer word, leaves the cut in
// place.
INSTANTIATE_TEST_SUITE_P(Else, CutTest, testing::ValuesIn(kElseCases), CaseName());

// In a T-SQL script a piece that uses a variable declared by an earlier piece of its batch is joined
// to it and every piece between.
const CutCase kVariableCases[] = {
    {"UsedInTheNextPiece",
     u"DECLARE @x int = 1;\r\nSELECT @x;\r\n",
     {u"DECLARE @x int = 1;\r\nSELECT @x", u"\r\n"}},
    {"PiecesBetweenJoinedToo",
     u"DECLARE @x int;SELECT 1;SET @x = 2;SELECT 3;",
     {u"DECLARE @x int;SELECT 1;SET @x = 2", u"SELECT 3", u""}},
    {"ListTableAndCursorVariables",
     u"DECLARE @a int, @b varchar(10) = 'x, @z', @t TABLE (id int, v int), @c CURSOR;SELECT 1;SELECT * FROM "
     u"@t;SELECT 2;",
     {u"DECLARE @a int, @b varchar(10) = 'x, @z', @t TABLE (id int, v int), @c CURSOR;SELECT 1;SELECT * FROM "
      u"@t",
      u"SELECT 2", u""}},
    {"UsedInADeclaration",
     u"DECLARE @a int = 1;DECLARE @b int = @a + 1;SELECT 2;",
     {u"DECLARE @a int = 1;DECLARE @b int = @a + 1", u"SELECT 2", u""}},
    {"DeclaredInABlock",
     u"IF 1=1 BEGIN DECLARE @x int; END;SELECT @x;",
     {u"IF 1=1 BEGIN DECLARE @x int; END;SELECT @x", u""}},
    {"NameInAnotherCase", u"DECLARE @Total int;SELECT @TOTAL;x", {u"DECLARE @Total int;SELECT @TOTAL", u"x"}},
    {"OverlappingJoinsBecomeOne",
     u"DECLARE @a int;DECLARE @b int;SELECT @a;SELECT @b;SELECT 1;",
     {u"DECLARE @a int;DECLARE @b int;SELECT @a;SELECT @b", u"SELECT 1", u""}},
    {"JoinedToTheNearestDeclaration",
     u"DECLARE @x int;SELECT 1;DECLARE @x int;SELECT @x;",
     {u"DECLARE @x int", u"SELECT 1", u"DECLARE @x int;SELECT @x", u""}},
    {"MergeKeepsItsSemicolonAtTheEnd",
     u"DECLARE @x int;MERGE t USING s ON t.a = @x WHEN MATCHED THEN DELETE;SELECT 1;",
     {u"DECLARE @x int;MERGE t USING s ON t.a = @x WHEN MATCHED THEN DELETE;", u"SELECT 1", u""}},
    {"RepeatedWithItsBatch",
     u"DECLARE @i int = 1;\r\nPRINT @i;\r\nGO 2\r\n",
     {u"DECLARE @i int = 1;\r\nPRINT @i", u"\r\n", u"DECLARE @i int = 1;\r\nPRINT @i", u"\r\n", u"\r\n"}},
    {"TheDatabaseMailTemplatesShape",
     u"DECLARE @rv INT;\r\nEXECUTE @rv=msdb.dbo.sysmail_add_account_sp @account_name = 'a';\r\nIF "
     u"@rv<>0\r\nBEGIN\r\n"
     u"  GOTO done;\r\nEND\r\nCOMMIT TRANSACTION;\r\ndone:\r\nGO\r\nSELECT 1;\r\n",
     {u"DECLARE @rv INT;\r\nEXECUTE @rv=msdb.dbo.sysmail_add_account_sp @account_name = 'a';\r\nIF "
      u"@rv<>0\r\nBEGIN\r\n"
      u"  GOTO done;\r\nEND\r\nCOMMIT TRANSACTION;\r\ndone:\r\n",
      u"\r\nSELECT 1", u"\r\n"}},
    // Not joined.
    {"DeclaredAgainInTheLaterPiece",
     u"DECLARE @x int;DECLARE @x int = 2 SELECT @x;x",
     {u"DECLARE @x int", u"DECLARE @x int = 2 SELECT @x", u"x"}},
    {"InALiteralACommentOrAQuotedName",
     u"DECLARE @x int;SELECT '@x', N'@x', [@x], \"@x\" -- @x\r\n/* @x */;x",
     {u"DECLARE @x int", u"SELECT '@x', N'@x', [@x], \"@x\" -- @x\r\n/* @x */", u"x"}},
    {"SystemFunction",
     u"DECLARE @ROWCOUNT int;SELECT @@ROWCOUNT;x",
     {u"DECLARE @ROWCOUNT int", u"SELECT @@ROWCOUNT", u"x"}},
    {"LongerName", u"DECLARE @x int;SELECT @xy;x", {u"DECLARE @x int", u"SELECT @xy", u"x"}},
    {"VariableOfAnEarlierBatch",
     u"DECLARE @x int;\r\nGO\r\nSELECT @x;\r\n",
     {u"DECLARE @x int", u"\r\n", u"\r\nSELECT @x", u"\r\n"}},
    {"DeclarationEndsAtTheNextStatement",
     u"DECLARE @a int SELECT @a = 1, @b = 2;SELECT @b;",
     {u"DECLARE @a int SELECT @a = 1, @b = 2", u"SELECT @b", u""}},
    {"CursorNameIsNoVariable",
     u"DECLARE c CURSOR FOR SELECT 1;OPEN c;x",
     {u"DECLARE c CURSOR FOR SELECT 1", u"OPEN c", u"x"}},
    {"ARoutinesParameterIsItsOwn",
     u"DECLARE @x int;\r\nCREATE PROCEDURE p @x int AS BEGIN SELECT @x; END;\r\nSELECT 1;",
     {u"DECLARE @x int", u"\r\nCREATE PROCEDURE p @x int AS BEGIN SELECT @x; END", u"\r\nSELECT 1", u""}},
    {"SqliteParametersAreNoDeclaration", u"SELECT @a;SELECT @a;", {u"SELECT @a", u"SELECT @a", u""}},
};

// "PiecesBetweenJoinedToo" traced: SET @x uses the @x declared two pieces back, so "DECLARE @x
// int;SELECT 1;SET @x = 2" becomes one piece and SELECT 3 stays apart. Each item of a DECLARE list
// counts, matched in any case, and a piece joins to the nearest declaration. It is not joined when
// it declares the name again or when the name is @@ROWCOUNT, a longer name, text in a literal,
// comment or quoted name, a routine's parameter, or from another batch.
INSTANTIATE_TEST_SUITE_P(Variables, CutTest, testing::ValuesIn(kVariableCases), CaseName());

// A GOTO and its label, in either order, and the pieces between them are one piece.
const CutCase kLabelCases[] = {
    {"LabelAfterTheGoto",
     u"IF 1=1 GOTO done;SELECT 1;done:\r\nPRINT 'end';SELECT 2;\r\nGO\r\n",
     {u"IF 1=1 GOTO done;SELECT 1;done:\r\nPRINT 'end'", u"SELECT 2", u"\r\n", u"\r\n"}},
    {"LabelBeforeTheGoto",
     u"top: PRINT 1;PRINT 2;IF 1=0 GOTO Top;PRINT 3;\r\nGO\r\n",
     {u"top: PRINT 1;PRINT 2;IF 1=0 GOTO Top", u"PRINT 3", u"\r\n", u"\r\n"}},
    {"InAScriptWithoutGoLinesThatDeclaresAVariable",
     u"DECLARE @a int;GOTO x;PRINT 1;x:PRINT 2;PRINT 3;",
     {u"DECLARE @a int", u"GOTO x;PRINT 1;x:PRINT 2", u"PRINT 3", u""}},
    // Not joined.
    {"LabelInAnotherBatch",
     u"GOTO done;\r\nGO\r\ndone:\r\nPRINT 1;",
     {u"GOTO done", u"\r\n", u"\r\ndone:\r\nPRINT 1", u""}},
    {"ScopeQualifierIsNoLabel",
     u"GOTO x;GRANT SELECT ON SCHEMA::x TO u;SELECT 1;\r\nGO\r\n",
     {u"GOTO x", u"GRANT SELECT ON SCHEMA::x TO u", u"SELECT 1", u"\r\n", u"\r\n"}},
    {"LabelInALiteralOrAComment",
     u"GOTO x;SELECT 'x:' -- x:\r\n;SELECT 1;\r\nGO\r\n",
     {u"GOTO x", u"SELECT 'x:' -- x:\r\n", u"SELECT 1", u"\r\n", u"\r\n"}},
    {"InAScriptThatIsNotTSql", u"GOTO x;PRINT 1;x:PRINT 2;", {u"GOTO x", u"PRINT 1", u"x:PRINT 2", u""}},
};

// A GOTO and its label join, in either order and in any case, with every piece between them. A
// label is a name followed by a single colon in code, so SCHEMA::x is none. A label in another
// batch, literal or comment joins nothing, nor does any label in a script with neither a GO line
// nor a declared variable.
INSTANTIATE_TEST_SUITE_P(Labels, CutTest, testing::ValuesIn(kLabelCases), CaseName());

// A RETURN, or a THROW outside a TRY block, ends its batch in SQL Server: its piece runs to the end of
// the batch.
const CutCase kEndOfBatchCases[] = {
    {"Return",
     u"IF DB_NAME() <> N'x' RETURN;\r\nCREATE TABLE t (a int);\r\nINSERT t VALUES (1);\r\nGO\r\nSELECT "
     u"1;\r\n",
     {u"IF DB_NAME() <> N'x' RETURN;\r\nCREATE TABLE t (a int);\r\nINSERT t VALUES (1);\r\n", u"\r\nSELECT 1",
      u"\r\n"}},
    {"ReturnInABlock",
     u"SELECT 0;IF 1=1 BEGIN PRINT 'no'; RETURN; END;SELECT 1;\r\nGO\r\n",
     {u"SELECT 0", u"IF 1=1 BEGIN PRINT 'no'; RETURN; END;SELECT 1;\r\n", u"\r\n"}},
    {"ThrowOutsideTry",
     u"THROW 50000, 'no', 1;SELECT 1;\r\nGO\r\n",
     {u"THROW 50000, 'no', 1;SELECT 1;\r\n", u"\r\n"}},
    {"ThrowInCatch",
     u"BEGIN TRY SELECT 1/0; END TRY BEGIN CATCH THROW; END CATCH;SELECT 1;\r\nGO\r\n",
     {u"BEGIN TRY SELECT 1/0; END TRY BEGIN CATCH THROW; END CATCH;SELECT 1;\r\n", u"\r\n"}},
    {"ReturnAfterAVariable",
     u"DECLARE @v int = 1;SELECT 0;IF @v < 2 RETURN;SELECT 1;",
     {u"DECLARE @v int = 1;SELECT 0;IF @v < 2 RETURN;SELECT 1;"}},
    // Not joined.
    {"ThrowInTry",
     u"BEGIN TRY THROW 50000, 'x', 1; END TRY BEGIN CATCH PRINT 'caught'; END CATCH;SELECT 1;\r\nGO\r\n",
     {u"BEGIN TRY THROW 50000, 'x', 1; END TRY BEGIN CATCH PRINT 'caught'; END CATCH", u"SELECT 1", u"\r\n",
      u"\r\n"}},
    {"ReturnInARoutinesBody",
     u"DECLARE @x int;\r\nCREATE FUNCTION f() RETURNS int AS BEGIN RETURN 1; END;\r\nSELECT 1;",
     {u"DECLARE @x int", u"\r\nCREATE FUNCTION f() RETURNS int AS BEGIN RETURN 1; END", u"\r\nSELECT 1",
      u""}},
    {"ReturnInAScriptThatIsNotTSql", u"IF 1=1 RETURN;SELECT 1;", {u"IF 1=1 RETURN", u"SELECT 1", u""}},
    {"ReturnInALiteralOrAComment",
     u"SELECT 'RETURN' /* THROW */;SELECT 1;\r\nGO\r\n",
     {u"SELECT 'RETURN' /* THROW */", u"SELECT 1", u"\r\n", u"\r\n"}},
};

// The Return case traced: the piece holding RETURN takes in CREATE TABLE and INSERT up to the GO
// line, and "CRLF SELECT 1" follows after it. A THROW inside TRY, a RETURN in a routine's body or
// in a literal or comment, and a RETURN in a script with neither GO line nor declaration are cut
// as usual.
INSTANTIATE_TEST_SUITE_P(EndOfBatch, CutTest, testing::ValuesIn(kEndOfBatchCases), CaseName());

TEST(StatementCutterTest, LargeRepeatCountRunsTheBatchThatOften) {
    // The whole-text constructor needs no survey; 100000 is well below the largest count,
    // 2147483647.
    StatementCutter cutter(u"A\r\nGO 100000\r\nB");
    std::size_t runs = 0;
    std::optional<Piece> piece;
    // Counting stops at the first piece that is not the repeated batch, which must be the last
    // batch, "CRLF B".
    while ((piece = cutter.Next()) && piece->text == u"A\r\n") {
        ++runs;
    }
    EXPECT_EQ(runs, 100000u);
    // ASSERT stops the test if the cutter ran out during the repeats, before the next line reads
    // piece.
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->text, u"\r\nB");
    // After the last batch, Next gives an empty optional.
    EXPECT_FALSE(cutter.Next());
}

}  // namespace
}  // namespace rss
