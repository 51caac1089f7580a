// Scripts in sqlcmd mode as a user runs them: variables from the command line, the commands this
// program refuses, and :on error exit.
#include <windows.h>

#include <string>

#include "script_session_test.h"

namespace e2e {
namespace {

// Gives each test a company and a script path in its own folder, named after the test; the log
// path is derived from the script path.
class SqlcmdModeTest : public ScriptSessionTest {
protected:
    void SetUp() override {
        ScriptSessionTest::SetUp();
        MakeCompany();
        script_ = standin::test::WorldFolder() + L"\\" + name_ + L"\\fix.sql";
        // The log sits beside the script with the last four characters, ".sql", replaced:
        // ...\fix.sql becomes ...\fix.log. Deleting it first means any log a test reads was
        // written by this run.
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
        // No journal line holding " Execute " means no statement reached the host, not even the
        // UPDATE that comes before the refused line.
        EXPECT_TRUE(JournalLinesWith(L" Execute ").empty()) << "something was executed";
        EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"10.0");
    }

    std::wstring script_;
    std::wstring log_;
};

TEST_F(SqlcmdModeTest, VariablesComeFromTheCommandLineAndTheScript) {
    WriteBytes(script_,
               ":setvar Item A100\r\n"
               "UPDATE Item SET Price = $(Price) WHERE ItemCode = '$(Item)';\r\n"
               ":r \"$(Folder)\\more.sql\"\r\n");
    // Folder=sub on the command line is relative, so $(Folder)\more.sql must be found in this sub
    // folder beside the script.
    const std::wstring folder = standin::test::WorldFolder() + L"\\" + name_ + L"\\sub";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    WriteBytes(folder + L"\\more.sql", "INSERT INTO Customer VALUES ('C012', '$(Customer)', 'Leeds');\r\n");
    // The script comes from the command line, so there is no Browse step. The quotes keep "Ash &
    // Elm" as one value with its space and ampersand.
    Start(L"\"" + script_ + L"\" -v Price=12.75 Customer=\"Ash & Elm\" Item=B100 Folder=sub").MainWindow();
    const MessageBoxContent box = Run();
    Close();

    EXPECT_EQ(box.text, L"Operation completed");
    // The script's own :setvar Item A100 wins over Item=B100 from the command line, since A100 is
    // the item expected to take the price 12.75.
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"12.75");
    // The :r include was read, and $(Customer) was replaced inside the included file too.
    EXPECT_EQ(Query(L"SELECT Name FROM Customer WHERE CustomerCode = 'C012'"), L"Ash & Elm");
}

TEST_F(SqlcmdModeTest, AScriptThatConnectsElsewhereIsRefused) {
    ExpectRefused(
        "UPDATE Item SET Price = 99 WHERE ItemCode = 'A100';\r\n:connect OTHERSERVER -U sa -P secret\r\n",
        L"Line 2 of " + script_ +
            L" holds the sqlcmd command :connect, which Run SQL Script does not carry out.\r\n\r\n"
            L"The script was not run.");
}

TEST_F(SqlcmdModeTest, AScriptWithAShellCommandIsRefused) {
    ExpectRefused("UPDATE Item SET Price = 99 WHERE ItemCode = 'A100';\r\n\r\n  !! del /q C:\\*.*\r\n",
                  L"Line 3 of " + script_ +
                      L" holds a shell command (!!), which Run SQL Script never runs.\r\n\r\n"
                      L"The script was not run.");
}

TEST_F(SqlcmdModeTest, OnErrorExitStopsAfterTheFailingPieceWithTheStoppedBoxAndTheLog) {
    WriteBytes(script_,
               ":on error exit\r\n"
               "UPDATE Item SET Price = 12.5 WHERE ItemCode = 'A100';\r\n"
               "DELETE FROM Nowhere;\r\n"
               "INSERT INTO Customer VALUES ('C013', 'Never', 'Run');\r\n");
    OpenMainWindow();
    Browse(script_);
    const MessageBoxContent box = Run();
    Close();

    // :on error exit is not counted as a statement, so the UPDATE is statement 1 and the failing
    // DELETE is statement 2.
    const std::wstring stopped =
        L"The script was stopped after statement 2, which failed: the script says :on error exit.";
    EXPECT_EQ(box.text, stopped + L"\r\n" + LogWrittenText(log_));
    // The log holds the failed statement, its error, the separator, and then the same stop message
    // that the box shows.
    EXPECT_EQ(ReadBytes(log_),
              std::string("SQL Statement:\r\nDELETE FROM Nowhere\r\nError:"
                          "[SQLite]no such table: Nowhere (1)") +
                  kSeparator +
                  "\r\nThe script was stopped after statement 2, which failed: the script says "
                  ":on error exit.\r\n");
    // The UPDATE that ran before the failure stays, the INSERT after it never ran, and only those
    // two statements reached the host.
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"12.5");
    EXPECT_EQ(Query(L"SELECT COUNT(*) FROM Customer WHERE CustomerCode = 'C013'"), L"0");
    EXPECT_EQ(JournalLinesWith(L" Execute ").size(), 2u);
}

}  // namespace
}  // namespace e2e
