// Running a script as a user does: Browse through the real open-file dialog, Run, and the outcome in
// the company's database, in the log file beside the script and in the final box; scripts in sqlcmd
// mode with their variables from the command line, the commands refused and :on error exit.
#include <windows.h>

#include <string>

#include "script_session_test.h"

namespace e2e {
namespace {

class ScriptRunTest : public ScriptSessionTest {
protected:
    // The script lives in the company's folder, and each test starts with no log beside it.
    void SetUp() override {
        ScriptSessionTest::SetUp();
        MakeCompany();
        script_ = standin::test::WorldFolder() + L"\\" + name_ + L"\\fix.sql";
        // The log name is the script name with its last four characters, ".sql", replaced:
        // ...\fix.sql becomes ...\fix.log.
        log_ = script_.substr(0, script_.size() - 4) + L".log";
        ::DeleteFileW(log_.c_str());
    }

    // The box of a script refused before it ran; nothing reached the host.
    void ExpectRefused(const std::string& script, const std::wstring& box_text) {
        WriteBytes(script_, script);
        OpenMainWindow();
        Browse(script_);
        const MessageBoxContent box = Run();
        Close();
        EXPECT_EQ(box.text, box_text);
        EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
        EXPECT_EQ(box.icon, BoxIcon::kInformation);
        EXPECT_TRUE(JournalLinesWith(L" Execute ").empty()) << "something was executed";
        // 10.0 is A100's starting price, so an unchanged price shows no statement ran.
        EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"10.0");
    }

    std::wstring script_;
    std::wstring log_;
};

TEST_F(ScriptRunTest, AFailingStatementIsLoggedBesideTheScriptAndTheOthersTakeEffect) {
    WriteBytes(script_,
               "UPDATE Item SET Price = 12.5 WHERE ItemCode = 'A100';\r\n"
               "DELETE FROM Nowhere;\r\n"
               "INSERT INTO Customer VALUES ('C009', 'Quay Traders', 'Hull');\r\n");
    // The old log is longer than the new one, so any of its tail left after the new text would
    // show the file was only overwritten from its start.
    WriteBytes(log_, "an older log, longer than the new one will be, to be replaced whole\r\n" +
                         std::string(400, 'x'));
    OpenMainWindow();

    Browse(script_);
    const MessageBoxContent box = Run();

    EXPECT_EQ(box.text, LogWrittenText(log_));
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(box.icon, BoxIcon::kInformation);
    // The log lists only the failed statement and its error, then the separator and a blank line.
    EXPECT_EQ(ReadBytes(log_), std::string("SQL Statement:\r\nDELETE FROM Nowhere\r\nError:"
                                           "[SQLite]no such table: Nowhere (1)") +
                                   kSeparator + "\r\n\r\n");
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"12.5");
    EXPECT_EQ(Query(L"SELECT Name || ', ' || City FROM Customer WHERE CustomerCode = 'C009'"),
              L"Quay Traders, Hull");
    EXPECT_EQ(JournalLinesWith(L" Execute ").size(), 4u)
        << "three statements and the line break after the last";

    Close();
}

TEST_F(ScriptRunTest, WhenEveryStatementSucceedsAnOldLogStaysAsItWas) {
    WriteBytes(script_,
               "UPDATE Item SET Quantity = Quantity - 5 WHERE ItemCode = 'A200';\r\n"
               "INSERT INTO Customer VALUES ('C010', 'Moor & Dale', 'Kendal');\r\n");
    // A non-ASCII byte in the old log shows that a successful run leaves the file unchanged, byte
    // for byte.
    const std::string old_log =
        "SQL Statement:\r\nfrom an earlier run\r\nError:\xC3\xA9" + std::string(kSeparator) + "\r\n\r\n";
    WriteBytes(log_, old_log);
    OpenMainWindow();

    Browse(script_);
    const MessageBoxContent box = Run();

    EXPECT_EQ(box.text, L"Operation completed");
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(box.icon, BoxIcon::kInformation);
    EXPECT_EQ(ReadBytes(log_), old_log);
    EXPECT_EQ(Query(L"SELECT Quantity FROM Item WHERE ItemCode = 'A200'"), L"15");
    EXPECT_EQ(Query(L"SELECT Name FROM Customer WHERE CustomerCode = 'C010'"), L"Moor & Dale");

    Close();
}

TEST_F(ScriptRunTest, RunWithNoFileChosenAsksForOne) {
    OpenMainWindow();

    // Run pressed before any file has been chosen.
    const MessageBoxContent box = Run();

    EXPECT_EQ(box.text, L"Please select a file.");
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(box.icon, BoxIcon::kInformation);
    EXPECT_TRUE(JournalLinesWith(L" Execute ").empty()) << "something was executed";
    EXPECT_TRUE(IsWindowVisible(session().MainWindow()));

    Close();
}

TEST_F(ScriptRunTest, ASemicolonInsideAStringLiteralStaysInTheStatement) {
    WriteBytes(script_, "INSERT INTO Customer VALUES ('C011', 'Semi; Colon Ltd', 'York');\r\n");
    OpenMainWindow();

    Browse(script_);
    const MessageBoxContent box = Run();

    EXPECT_EQ(box.text, L"Operation completed");
    EXPECT_EQ(Query(L"SELECT Name FROM Customer WHERE CustomerCode = 'C011'"), L"Semi; Colon Ltd");
    // has_value() false means no log file exists, since nothing failed.
    EXPECT_FALSE(ReadBytes(log_).has_value()) << "a log was written";

    Close();
}

TEST_F(ScriptRunTest, SqlcmdVariablesComeFromTheCommandLineAndTheScript) {
    // The :setvar line gives Item the value A100 even though the command line sets Item=B100, and
    // A100's price is what the test checks.
    WriteBytes(script_,
               ":setvar Item A100\r\n"
               "UPDATE Item SET Price = $(Price) WHERE ItemCode = '$(Item)';\r\n"
               ":r \"$(Folder)\\more.sql\"\r\n");
    // Folder=sub is relative, so ":r \"$(Folder)\\more.sql\"" has to be read from the sub folder
    // beside the script, where more.sql is written.
    const std::wstring folder = standin::test::WorldFolder() + L"\\" + name_ + L"\\sub";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    WriteBytes(folder + L"\\more.sql", "INSERT INTO Customer VALUES ('C012', '$(Customer)', 'Leeds');\r\n");
    // The script path and the -v variables come from the command line, so the test neither browses
    // nor opens the window in the usual way.
    Start(L"\"" + script_ + L"\" -v Price=12.75 Customer=\"Ash & Elm\" Item=B100 Folder=sub").MainWindow();
    const MessageBoxContent box = Run();
    Close();

    EXPECT_EQ(box.text, L"Operation completed");
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"12.75");
    EXPECT_EQ(Query(L"SELECT Name FROM Customer WHERE CustomerCode = 'C012'"), L"Ash & Elm");
}

TEST_F(ScriptRunTest, ASqlcmdScriptThatConnectsElsewhereIsRefused) {
    ExpectRefused(
        "UPDATE Item SET Price = 99 WHERE ItemCode = 'A100';\r\n:connect OTHERSERVER -U sa -P secret\r\n",
        L"Line 2 of " + script_ +
            L" holds the sqlcmd command :connect, which Run SQL Script does not carry out.\r\n\r\n"
            L"The script was not run.");
}

TEST_F(ScriptRunTest, ASqlcmdScriptWithAShellCommandIsRefused) {
    ExpectRefused("UPDATE Item SET Price = 99 WHERE ItemCode = 'A100';\r\n\r\n  !! del /q C:\\*.*\r\n",
                  L"Line 3 of " + script_ +
                      L" holds a shell command (!!), which Run SQL Script never runs.\r\n\r\n"
                      L"The script was not run.");
}

TEST_F(ScriptRunTest, SqlcmdOnErrorExitStopsAfterTheFailingPieceWithTheStoppedBoxAndTheLog) {
    // The :on error exit line is not counted as a statement, so the DELETE is statement 2.
    WriteBytes(script_,
               ":on error exit\r\n"
               "UPDATE Item SET Price = 12.5 WHERE ItemCode = 'A100';\r\n"
               "DELETE FROM Nowhere;\r\n"
               "INSERT INTO Customer VALUES ('C013', 'Never', 'Run');\r\n");
    OpenMainWindow();
    Browse(script_);
    const MessageBoxContent box = Run();
    Close();

    const std::wstring stopped =
        L"The script was stopped after statement 2, which failed: the script says :on error exit.";
    EXPECT_EQ(box.text, stopped + L"\r\n" + LogWrittenText(log_));
    // The log ends with the stopped sentence after the separator, in place of the blank line a run
    // that kept going would write.
    EXPECT_EQ(ReadBytes(log_),
              std::string("SQL Statement:\r\nDELETE FROM Nowhere\r\nError:"
                          "[SQLite]no such table: Nowhere (1)") +
                  kSeparator +
                  "\r\nThe script was stopped after statement 2, which failed: the script says "
                  ":on error exit.\r\n");
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"12.5");
    // The INSERT after the failure never ran, and only two statements were executed.
    EXPECT_EQ(Query(L"SELECT COUNT(*) FROM Customer WHERE CustomerCode = 'C013'"), L"0");
    EXPECT_EQ(JournalLinesWith(L" Execute ").size(), 2u);
}

}  // namespace
}  // namespace e2e
