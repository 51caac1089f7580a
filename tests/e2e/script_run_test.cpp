// Running a script as a user does: Browse through the real open-file dialog, Run, and the outcome in
// the company's database, in the log file beside the script and in the final box.
#include <windows.h>

#include <string>

#include "script_session_test.h"

namespace e2e {
namespace {

class ScriptRunTest : public ScriptSessionTest {
protected:
    void SetUp() override {
        ScriptSessionTest::SetUp();
        MakeCompany();
        script_ = standin::test::WorldFolder() + L"\\" + name_ + L"\\fix.sql";
        log_ = script_.substr(0, script_.size() - 4) + L".log";
        ::DeleteFileW(log_.c_str());
    }

    std::wstring script_;
    std::wstring log_;
};

TEST_F(ScriptRunTest, AFailingStatementIsLoggedBesideTheScriptAndTheOthersTakeEffect) {
    WriteBytes(script_,
               "UPDATE Item SET Price = 12.5 WHERE ItemCode = 'A100';\r\n"
               "DELETE FROM Nowhere;\r\n"
               "INSERT INTO Customer VALUES ('C009', 'Quay Traders', 'Hull');\r\n");
    WriteBytes(log_, "an older log, longer than the new one will be, to be replaced whole\r\n" +
                         std::string(400, 'x'));
    OpenMainWindow();

    Browse(script_);
    const MessageBoxContent box = Run();

    EXPECT_EQ(box.text, LogWrittenText(log_));
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(box.icon, BoxIcon::kInformation);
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
    EXPECT_FALSE(ReadBytes(log_).has_value()) << "a log was written";

    Close();
}

}  // namespace
}  // namespace e2e
