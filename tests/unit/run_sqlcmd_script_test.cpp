// A whole run of a script in sqlcmd mode: what reaches the host, the boxes, the log and the progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "script_run_fixture.h"

namespace rss {
namespace {

using fakes::EventKind;
using testing::ElementsAre;

using namespace std::chrono_literals;

// variables are values given as with -v on the command line; they reach RunScript as its fourth
// argument, and by default there are none.
class RunSqlcmdScriptTest : public ScriptRunFixture {
protected:
    void Run(const ScriptVariables& variables = {}) {
        RunScript(kScript, company_, platform_.run_platform(), variables);
    }
};

// Trace: the :on error exit and :setvar lines never reach Execute, and the script's ":setvar Db
// Books" wins over the Db given to Run. The given "who" fills $(Who), so names match whatever
// their case. ":r .\part.sql" inserts that file, found beside the script, with its variables
// replaced too, and "GO 2" runs the batch before it twice.
TEST_F(RunSqlcmdScriptTest, PiecesReachTheHostWithVariablesReplacedFilesIncludedAndNoCommandLine) {
    platform_.files.AddFile(kScript,
                            ":on error exit\r\n"
                            ":setvar Db Books\r\n"
                            "USE [$(Db)];\r\n"
                            ":r .\\part.sql\r\n"
                            "GO 2\r\n"
                            "PRINT '$(Who)';\r\n");
    platform_.files.AddFile(u"C:\\x\\part.sql", "SELECT N'$(Db)'");
    Run({{u"who", u"Ann Lee"}, {u"Db", u"not this one"}});
    EXPECT_THAT(Executed(), ElementsAre("USE [Books]", "\r\nSELECT N'Books'\r\n", "USE [Books]",
                                        "\r\nSELECT N'Books'\r\n", "\r\nPRINT 'Ann Lee'", "\r\n"));
    EXPECT_EQ(OnlyBox().text, u"Operation completed");
}

// The pieces joined for a variable, a label or a RETURN are those of the text as sqlcmd hands it on:
// a command line between them is gone, a variable's value and an included file are in place.
TEST_F(RunSqlcmdScriptTest, PiecesThatNeedEachOtherAreJoinedInTheTextAsHandedOn) {
    // @p is declared with $(Price) already 5 and used in use.sql, so both land in one piece. The
    // RETURN's piece takes the rest of its batch, where the :setvar line is gone and $(Price) is
    // already 6.
    platform_.files.AddFile(kScript,
                            ":setvar Price 5\r\n"
                            "DECLARE @p int = $(Price);\r\n"
                            ":r .\\use.sql\r\n"
                            "UPDATE Item SET Price = 1;\r\n"
                            "GO\r\n"
                            "IF 1 = 1 RETURN;\r\n"
                            ":setvar Price 6\r\n"
                            "SELECT $(Price);\r\n");
    platform_.files.AddFile(u"C:\\x\\use.sql", "SELECT @p;");
    Run();
    EXPECT_THAT(Executed(), ElementsAre("DECLARE @p int = 5;\r\nSELECT @p", "\r\nUPDATE Item SET Price = 1",
                                        "\r\n", "\r\nIF 1 = 1 RETURN;\r\nSELECT 6;\r\n"));
}

// No line is a command line, since the ":setvar" sits in a comment and the ":r" inside a literal,
// so $(x) stays as written even though x is given a value.
TEST_F(RunSqlcmdScriptTest, AScriptWithoutCommandLinesKeepsItsReferences) {
    platform_.files.AddFile(kScript, "SELECT '$(x)';\r\n-- :setvar x 1\r\nSELECT '\r\n:r x.sql\r\n';\r\n");
    Run({{u"x", u"1"}});
    EXPECT_THAT(Executed(),
                ElementsAre("SELECT '$(x)'", "\r\n-- :setvar x 1\r\nSELECT '\r\n:r x.sql\r\n'", "\r\n"));
}

TEST_F(RunSqlcmdScriptTest, ARefusalIsToldBeforeAnythingReachesTheHost) {
    platform_.files.AddFile(kScript, "A;\r\nB;\r\nUSE [$(TargetDB)];\r\n:connect elsewhere\r\n");
    Run();
    EXPECT_THAT(platform_.journal().LinesWithout({EventKind::kRelease}),
                ElementsAre(R"(IsNormalFile "C:\x\fix.sql")", "Pointer Hourglass", "MainWindow disabled",
                            R"(ReadAll "C:\x\fix.sql")", "MainWindow enabled", "Pointer Default",
                            testing::StartsWith("Box ")));
    const fakes::ShownBox& box = OnlyBox();
    EXPECT_EQ(
        box.text,
        u"Line 3 of C:\\x\\fix.sql uses $(TargetDB), which is not defined: give it a value with :setvar in "
        u"the script, or on the command line with -v TargetDB=value.\r\n\r\nThe script was not run.");
    EXPECT_EQ(box.title, u"Run SQL Script");
    EXPECT_EQ(box.icon, Icon::kInformation);
    EXPECT_FALSE(platform_.files.Exists(kLog));
}

// Only the setting in force when a piece fails counts: B fails under :on error ignore and the run
// goes on, D fails after ":ON ERROR EXIT", written in capitals, and E never runs. The 4 in the box
// is D's place among executed pieces, and the log ends with the same stop sentence.
TEST_F(RunSqlcmdScriptTest, OnErrorExitStopsAfterTheFirstPieceThatFailsUnderIt) {
    platform_.files.AddFile(kScript,
                            "A;\r\n"
                            ":on error exit\r\n"
                            ":on error ignore\r\n"
                            "B;\r\n"
                            ":ON ERROR EXIT\r\n"
                            "C;\r\n"
                            "D;\r\n"
                            "E;\r\n");
    host_.connection->On(u"Execute", 2).Fails(1, u"bad B");
    host_.connection->On(u"Execute", 4).Fails(1, u"bad D");
    Run();
    EXPECT_THAT(Executed(), ElementsAre("A", "\r\nB", "\r\nC", "\r\nD"));
    EXPECT_EQ(OnlyBox().text,
              u"The script was stopped after statement 4, which failed: the script says :on error exit.\r\n"
              u"Errors were copied to a log file.  Please see C:\\x\\fix.log for details.\r\n"
              u"NOTE: Certain errors are expected.");
    EXPECT_EQ(platform_.files.Content(kLog),
              "SQL Statement:\r\nB\r\nError:bad B" + kSeparator + "\r\nSQL Statement:\r\nD\r\nError:bad D" +
                  kSeparator +
                  "\r\nThe script was stopped after statement 4, which failed: the script says "
                  ":on error exit.\r\n");
}

// A has no semicolon, so its piece ends only at GO, after the :on error exit line; that setting
// still applies to A's failure, and B never runs.
TEST_F(RunSqlcmdScriptTest, OnErrorExitAfterAPieceWithoutItsEndCountsForThatPiece) {
    platform_.files.AddFile(kScript, "A\r\n:on error exit\r\nGO\r\nB\r\n");
    host_.connection->On(u"Execute", 1).Fails(1, u"bad A");
    Run();
    EXPECT_THAT(Executed(), ElementsAre("A\r\n"));
}

// :exit ends the run after the pieces before it; C never runs, and the box is the ordinary
// completion one, not a stopped-run one.
TEST_F(RunSqlcmdScriptTest, ExitEndsTheRunWithTheUsualBox) {
    platform_.files.AddFile(kScript, "A;\r\nB\r\n:exit\r\nC;\r\n");
    Run();
    EXPECT_THAT(Executed(), ElementsAre("A", "\r\nB\r\n"));
    EXPECT_EQ(OnlyBox().text, u"Operation completed");
}

TEST_F(RunSqlcmdScriptTest, ProgressCountsTheBytesOfTheScriptAndOfTheFilesItIncludes) {
    // 100 bytes of script around the :r line, 900 of the included file.
    const std::string head = "A;\r\n:r b.sql\r\n";
    // head is 14 bytes and "C;" 2 more, so 84 blanks bring the script to exactly 100 bytes; with
    // b.sql's 900 the two files hold 1000 bytes, and a share in thousandths equals a byte count.
    platform_.files.AddFile(kScript, head + "C;" + std::string(100 - head.size() - 2, ' '));
    platform_.files.AddFile(u"C:\\x\\b.sql", "B;" + std::string(898, ' '));
    platform_.clock.StepEachReading(1000ms);
    // The progress thread ticks while each statement runs.
    host_.connection->On(u"Execute").Does([&](std::span<Argument>) { platform_.progress_thread.Tick(); });
    Run();
    ASSERT_EQ(Executed().size(), 4u);
    // Before each statement: its share of the two files' bytes, in thousandths.
    std::vector<int> shares;
    // Reads N from window lines of the form "Progress ... N/1000 statement": the number starts
    // after the last blank before "/1000", and stoi stops at the slash.
    for (const std::string& line : platform_.journal().Lines({EventKind::kWindow})) {
        const std::size_t slash = line.find("/1000 statement");
        if (line.starts_with("Progress") && slash != std::string::npos) {
            shares.push_back(std::stoi(line.substr(line.rfind(' ', slash) + 1)));
        }
    }
    // One share per statement. Below 20 thousandths means fewer than 20 bytes have gone by; above
    // 900 means the 900 bytes of b.sql have been counted before the fourth statement.
    ASSERT_EQ(shares.size(), 4u);
    EXPECT_EQ(shares[0], 0);
    EXPECT_LT(shares[1], 20) << "the second statement begins in the script's first line";
    EXPECT_LT(shares[2], 20) << "the third begins after the included file's first piece";
    EXPECT_GT(shares[3], 900) << "the fourth begins after the whole of the included file";
}

}  // namespace
}  // namespace rss
