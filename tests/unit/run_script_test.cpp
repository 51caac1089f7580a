/*
 * Tests RunScript's whole run against the journaling fakes: which platform calls it makes and in
 * what order, how the script's bytes become the pieces handed to Connection.Execute, what the log
 * beside the script holds, and what the one closing box says. The journal records every event, so
 * ElementsAre pins down order as well as content. In the expected journals a run checks the path
 * with IsNormalFile, sets the hourglass and disables the main window, then reads the file whole.
 * It reaches the connection through Company.DAL and DAL.Connection before each piece and opens the
 * log only once a piece fails. The window and pointer are restored before the box.
 */
#include "script/run_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "fakes/fake_platform.h"
#include "script_run_fixture.h"

namespace rss {
namespace {

using fakes::EventKind;
using testing::ElementsAre;
using testing::HasSubstr;

// Leaving releases out keeps the expected lists to the calls that matter, whatever the moment each
// reference is let go.
class RunScriptTest : public ScriptRunFixture {
protected:
    // The journal without the releases of the references that the runner dropped.
    std::vector<std::string> Lines() { return platform_.journal().LinesWithout({EventKind::kRelease}); }
};

// An empty path gives only the box: not even IsNormalFile reaches the file system, and there is no
// hourglass.
TEST_F(RunScriptTest, EmptyPathAsksForAFileWithoutLookingForIt) {
    Run(u"");
    EXPECT_THAT(Lines(),
                ElementsAre(R"(Box "Please select a file." ("Run SQL Script", Ok, Information) -> Ok)"));
}

// arrange gets only the file system, since each case only shapes what sits at kScript.
struct MissingFileCase {
    const char* name;
    void (*arrange)(fakes::FakeFileSystem& files);
};

void PrintTo(const MissingFileCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class RunScriptMissingFileTest : public RunScriptTest, public testing::WithParamInterface<MissingFileCase> {};

// No file, a folder and a hidden file all fail the same IsNormalFile check, with the same box and
// no hourglass, read or log after it.
TEST_P(RunScriptMissingFileTest, SaysThatFileDoesNotExistAndTouchesNothing) {
    GetParam().arrange(platform_.files);
    Run(kScript);
    EXPECT_THAT(Lines(),
                ElementsAre(R"(IsNormalFile "C:\x\fix.sql")",
                            R"(Box "That file does not exist." ("Run SQL Script", Ok, Information) -> Ok)"));
}

const MissingFileCase kMissingFileCases[] = {
    {"NoFile", [](fakes::FakeFileSystem&) {}},
    {"Folder", [](fakes::FakeFileSystem& files) { files.AddFolder(kScript); }},
    {"HiddenFile", [](fakes::FakeFileSystem& files) { files.AddHiddenFile(kScript, "A;"); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, RunScriptMissingFileTest, testing::ValuesIn(kMissingFileCases), CaseName());

// Zero bytes still goes through the hourglass, the disabled window and ReadAll, but no piece
// reaches Company.DAL and no log is created; the box is the ordinary completion one.
TEST_F(RunScriptTest, ZeroByteFileExecutesNothingAndWritesNoLog) {
    platform_.files.AddFile(kScript, "");
    Run(kScript);
    EXPECT_THAT(Lines(),
                ElementsAre(R"(IsNormalFile "C:\x\fix.sql")", "Pointer Hourglass", "MainWindow disabled",
                            R"(ReadAll "C:\x\fix.sql")", "MainWindow enabled", "Pointer Default",
                            R"(Box "Operation completed" ("Run SQL Script", Ok, Information) -> Ok)"));
    EXPECT_FALSE(platform_.files.Exists(kLog));
}

// Trace: "UPDATE Item SET Price = 1" ends at the first ";", "\r\nDELETE FROM Nowhere" carries the
// line break after it, and the trailing "\r\n" is a piece of its own. The failure of call 2 opens
// the log before the third piece runs, and a further Write follows once the pointer is back.
TEST_F(RunScriptTest, FailingPieceIsLoggedBesideTheScriptAsInTheWorkedExample) {
    platform_.files.AddFile(kScript, "UPDATE Item SET Price = 1;\r\nDELETE FROM Nowhere;\r\n");
    host_.connection->On(u"Execute", 2).Fails(0x80040E37, u"Invalid object name 'Nowhere'.");
    Run(kScript);

    EXPECT_THAT(Lines(),
                ElementsAre(R"(IsNormalFile "C:\x\fix.sql")", "Pointer Hourglass", "MainWindow disabled",
                            R"(ReadAll "C:\x\fix.sql")", "Company.DAL", "DAL.Connection",
                            R"(Connection.Execute(&"UPDATE Item SET Price = 1"))", "Company.DAL",
                            "DAL.Connection", R"(Connection.Execute(&"\r\nDELETE FROM Nowhere"))",
                            R"(OpenForWriting "C:\x\fix.log")", R"(Write "C:\x\fix.log")", "Company.DAL",
                            "DAL.Connection", R"(Connection.Execute(&"\r\n"))", "MainWindow enabled",
                            "Pointer Default", R"(Write "C:\x\fix.log")", testing::StartsWith("Box ")));
    // The logged statement is the failing piece as executed, leading CrLf included, so "SQL
    // Statement:" is followed by a line break; each entry ends with kSeparator and its line break,
    // and the whole log with one more CrLf.
    const std::string log =
        "SQL Statement:\r\n"
        "DELETE FROM Nowhere\r\n"
        "Error:Invalid object name 'Nowhere'." +
        kSeparator + "\r\n\r\n";
    EXPECT_EQ(platform_.files.Content(kLog), log);
    const fakes::ShownBox& box = OnlyBox();
    EXPECT_EQ(box.text,
              u"Errors were copied to a log file.  Please see C:\\x\\fix.log for details.\r\n"
              u"NOTE: Certain errors are expected.");
    EXPECT_EQ(box.title, u"Run SQL Script");
    EXPECT_EQ(box.buttons, Buttons::kOk);
    EXPECT_EQ(box.icon, Icon::kInformation);
}

// The script's UTF-8 bytes come back unchanged in the log, the error text is written as UTF-8 too,
// and the file starts straight with "SQL Statement:".
TEST_F(RunScriptTest, LogIsUtf8WithoutByteOrderMark) {
    platform_.files.AddFile(kScript, "SELECT 'caf\xC3\xA9'");
    host_.connection->On(u"Execute").Fails(0x80040E37, u"Ung\u00FCltiger Objektname \u201EX\u201C.");
    Run(kScript);
    const std::string log =
        "SQL Statement:SELECT 'caf\xC3\xA9'\r\n"
        "\r\n"
        "Error:Ung\xC3\xBCltiger Objektname \xE2\x80\x9EX\xE2\x80\x9C." +
        kSeparator + "\r\n\r\n";
    EXPECT_EQ(platform_.files.Content(kLog), log);
}

// A failing piece does not stop the run: B and C both fail, D still runs as "D\r\n" because the
// file has no final line break, and both failures are logged in execution order.
TEST_F(RunScriptTest, EveryPieceRunsInOrderAfterAFailingOne) {
    platform_.files.AddFile(kScript, "A;B;C;D");
    host_.connection->On(u"Execute", 2).Fails(0x80040E14, u"Bad B");
    host_.connection->On(u"Execute", 3).Fails(0x80040E14, u"Bad C");
    Run(kScript);
    EXPECT_THAT(Executed(), ElementsAre("A", "B", "C", "D\r\n"));
    EXPECT_EQ(platform_.files.Content(kLog), "SQL Statement:B\r\nError:Bad B" + kSeparator +
                                                 "\r\nSQL Statement:C\r\nError:Bad C" + kSeparator +
                                                 "\r\n\r\n");
}

// The DECLARE and the SELECT that uses @x go to Execute as one piece, so the division error is
// logged with the declaration's text as well; "SELECT 2" stays a piece of its own.
TEST_F(RunScriptTest, PiecesJoinedForAVariableFailAsOneStatement) {
    platform_.files.AddFile(kScript, "DECLARE @x int = 0;\r\nSELECT 1 / @x;\r\nSELECT 2;");
    host_.connection->On(u"Execute", 1).Fails(0x80040E14, u"Divide by zero error encountered.");
    Run(kScript);
    EXPECT_THAT(Executed(), ElementsAre("DECLARE @x int = 0;\r\nSELECT 1 / @x", "\r\nSELECT 2", "\r\n"));
    EXPECT_EQ(platform_.files.Content(kLog),
              "SQL Statement:DECLARE @x int = 0;\r\nSELECT 1 / @x\r\nError:Divide "
              "by zero error encountered." +
                  kSeparator + "\r\n\r\n");
}

// On success the log is not touched at all: no journal line holds "Writ", which covers Write,
// WriteAll and OpenForWriting.
TEST_F(RunScriptTest, SuccessLeavesAnEarlierLogUnchanged) {
    platform_.files.AddFile(kScript, "A;B");
    platform_.files.AddFile(kLog, "earlier log");
    Run(kScript);
    EXPECT_EQ(OnlyBox().text, u"Operation completed");
    EXPECT_EQ(platform_.files.Content(kLog), "earlier log");
    EXPECT_THAT(Lines(), testing::Not(testing::Contains(HasSubstr("Writ"))));
}

// The earlier log is 1000 bytes, longer than the new one, so any leftover tail of it would show in
// the comparison.
TEST_F(RunScriptTest, FailureReplacesTheWholeOfAnEarlierLog) {
    platform_.files.AddFile(kScript, "A");
    platform_.files.AddFile(kLog, std::string(1000, 'x'));
    host_.connection->On(u"Execute").Fails(1, u"e");
    Run(kScript);
    EXPECT_EQ(platform_.files.Content(kLog), "SQL Statement:A\r\n\r\nError:e" + kSeparator + "\r\n\r\n");
}

// bytes is the file's content and executed the exact pieces Execute must get, in order.
struct ScriptFileCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> executed;
};

void PrintTo(const ScriptFileCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class RunScriptFileTest : public RunScriptTest, public testing::WithParamInterface<ScriptFileCase> {};

// No case has a failing piece, so each must also end with the completion box.
TEST_P(RunScriptFileTest, ExecutesThePiecesOfTheFile) {
    platform_.files.AddFile(kScript, GetParam().bytes);
    Run(kScript);
    EXPECT_EQ(Executed(), GetParam().executed);
    EXPECT_EQ(OnlyBox().text, u"Operation completed");
}

// The decoder ends every line with CrLf and adds one to a last line that lacks it; pieces then
// split at semicolons outside literals and comments, the semicolon is dropped, and the line break
// after it starts the next piece, so "A;\nB;\n" gives "A", "\r\nB" and "\r\n". Two semicolons in a
// row give an empty piece. A DECLARE is joined with the piece that uses its variable, no joined
// piece crosses GO, and a RETURN's piece takes the rest of its batch, semicolons included.
const ScriptFileCase kScriptFileCases[] = {
    {"OneEmptyLine", "\r\n", {"\r\n"}},
    {"NoSemicolon", "SELECT 1\r\nFROM t", {"SELECT 1\r\nFROM t\r\n"}},
    {"LastLineEndsInSemicolon", "A;\nB;\n", {"A", "\r\nB", "\r\n"}},
    {"TwoSemicolonsInARow", "A;;B", {"A", "", "B\r\n"}},
    {"SemicolonInQuotedText", "INSERT t VALUES ('a;b');", {"INSERT t VALUES ('a;b')", "\r\n"}},
    {"SemicolonInComment", "-- one; two\nA;B", {"-- one; two\r\nA", "B\r\n"}},
    // The survey of a T-SQL file finds the pieces that need each other.
    {"VariableUsedInALaterStatement",
     "DECLARE @x int = 1;\nSELECT @x;\nGO\nSELECT 2;",
     {"DECLARE @x int = 1;\r\nSELECT @x", "\r\n", "\r\nSELECT 2", "\r\n"}},
    {"ReturnEndsItsBatch", "IF 1=1 RETURN;\nA;\nGO\nB;", {"IF 1=1 RETURN;\r\nA;\r\n", "\r\nB", "\r\n"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RunScriptFileTest, testing::ValuesIn(kScriptFileCases), CaseName());

// The read failure is told only after the window and pointer are restored; the box names the path
// and carries the file system's own text, and no piece runs.
TEST_F(RunScriptTest, UnreadableScriptIsToldWithTheSystemTextAfterThePointerIsBack) {
    platform_.files.AddFile(kScript, "A;B");
    platform_.files.FailReads(
        kScript, 0x80070020,
        u"The process cannot access the file because it is being used by another process.");
    Run(kScript);
    EXPECT_THAT(Lines(), ElementsAre(R"(IsNormalFile "C:\x\fix.sql")", "Pointer Hourglass",
                                     "MainWindow disabled", R"(ReadAll "C:\x\fix.sql")", "MainWindow enabled",
                                     "Pointer Default", testing::StartsWith("Box ")));
    const fakes::ShownBox& box = OnlyBox();
    EXPECT_THAT(ToUtf8(box.text), HasSubstr("C:\\x\\fix.sql"));
    EXPECT_THAT(ToUtf8(box.text), HasSubstr("could not be read"));
    EXPECT_THAT(ToUtf8(box.text),
                HasSubstr("The process cannot access the file because it is being used by another process."));
    EXPECT_EQ(box.title, u"Run SQL Script");
    EXPECT_EQ(box.icon, Icon::kInformation);
}

// All three pieces still run before the log failure is reported. The journal, filtered to pointer,
// file and box events, shows OpenForWriting during the run and a WriteAll after the pointer is
// back; the box then gives the failure count, the log path and the system text instead of the
// completion text.
TEST_F(RunScriptTest, UnwritableLogIsToldWithHowManyFailedAndWhyAfterEveryPieceRan) {
    platform_.files.AddFile(kScript, "A;B;C");
    platform_.files.FailWrites(kLog, 0x80070005, u"Access is denied.");
    host_.connection->On(u"Execute", 1).Fails(1, u"one");
    host_.connection->On(u"Execute", 3).Fails(1, u"three");
    Run(kScript);
    EXPECT_THAT(Executed(), ElementsAre("A", "B", "C\r\n"));
    EXPECT_THAT(platform_.journal().Lines({EventKind::kPointer, EventKind::kFile, EventKind::kBox}),
                ElementsAre(R"(IsNormalFile "C:\x\fix.sql")", "Pointer Hourglass",
                            R"(ReadAll "C:\x\fix.sql")", R"(OpenForWriting "C:\x\fix.log")",
                            "Pointer Default", R"(WriteAll "C:\x\fix.log")", testing::StartsWith("Box ")));
    const std::string text = ToUtf8(OnlyBox().text);
    EXPECT_THAT(text, HasSubstr("2 statements failed"));
    EXPECT_THAT(text, HasSubstr("C:\\x\\fix.log"));
    EXPECT_THAT(text, HasSubstr("Access is denied."));
    EXPECT_THAT(text, testing::Not(HasSubstr("Operation completed")));
}

// With one failure the count is singular: "1 statement failed." rather than "statements".
TEST_F(RunScriptTest, UnwritableLogAfterOneFailureSpeaksOfOneStatement) {
    platform_.files.AddFile(kScript, "A");
    platform_.files.FailWrites(kLog, 0x80070005, u"Access is denied.");
    host_.connection->On(u"Execute").Fails(1, u"one");
    Run(kScript);
    EXPECT_THAT(ToUtf8(OnlyBox().text), HasSubstr("1 statement failed."));
}

// script is the path run and log the path where the log must appear.
struct LogBesideCase {
    const char* name;
    TextView script;
    TextView log;
};

void PrintTo(const LogBesideCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class RunScriptLogPathTest : public RunScriptTest, public testing::WithParamInterface<LogBesideCase> {};

// The script's own content must survive, and the box quotes the log path exactly as it was built.
TEST_P(RunScriptLogPathTest, WritesTheLogAtTheLogPathAndLeavesTheScript) {
    const Text script(GetParam().script);
    platform_.files.AddFile(script, "A");
    host_.connection->On(u"Execute").Fails(1, u"e");
    Run(script);
    EXPECT_EQ(platform_.files.Content(script), "A");
    EXPECT_TRUE(platform_.files.Content(Text(GetParam().log)).has_value());
    EXPECT_EQ(OnlyBox().text, u"Errors were copied to a log file.  Please see " + Text(GetParam().log) +
                                  u" for details.\r\nNOTE: Certain errors are expected.");
}

// The log path replaces the script path's last four characters with ".log": " C:\x\fix.sql " loses
// "sql " and becomes " C:\x\fix..log", spaces kept. A path of fewer than four characters becomes
// ".log" alone, and a script already ending in ".log" gets ".log" added, so the log never lands on
// the script.
const LogBesideCase kLogBesideCases[] = {
    {"ShorterThanFourCharacters", u"a", u".log"},
    {"LogScript", u"C:\\x\\notes.log", u"C:\\x\\notes.log.log"},
    {"PathKeptAsGiven", u" C:\\x\\fix.sql ", u" C:\\x\\fix..log"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RunScriptLogPathTest, testing::ValuesIn(kLogBesideCases), CaseName());

}  // namespace
}  // namespace rss
