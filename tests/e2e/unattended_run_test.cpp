// Runs without a user at the screen, as a batch file or a deployment tool starts the program: /run
// and /quiet, the exit code, the line on the standard output, the log, and what the host received.
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "script_session_test.h"

namespace e2e {
namespace {

// Expected both on standard output and in the failure the host returns to the program's attempt to
// open the company.
constexpr wchar_t kLoginRequired[] = L"A user name and password are required.";

class UnattendedRunTest : public ScriptSessionTest {
protected:
    void SetUp() override {
        ScriptSessionTest::SetUp();
        script_ = standin::test::WorldFolder() + L"\\" + name_ + L"\\fix.sql";
        // The log sits beside the script, with ".sql" replaced by ".log"; WriteScript deletes any
        // earlier one.
        log_ = script_.substr(0, script_.size() - 4) + L".log";
    }

    // The program started with `arguments`, its output a pipe, left to end by itself; every window it
    // showed on the way.
    std::set<HWND> RunToTheEnd(const std::wstring& arguments) {
        // Output goes to a pipe so that TakeOutput can read what the program printed.
        Start(arguments, UserSession::Output::kPipe);
        std::set<HWND> seen;
        // Windows are gathered at every poll until the process ends, for up to 60 seconds; an
        // empty set is how the quiet tests show that nothing appeared.
        WaitUntil(
            [&] {
                for (HWND shown : TopWindows(session().process_id())) {
                    seen.insert(shown);
                }
                return !session().IsRunning();
            },
            std::chrono::seconds(60));
        return seen;
    }

    // The script, quoted, with the switches after it.
    std::wstring ScriptWith(const std::wstring& switches) const {
        // For example, the script C:\w\fix.sql with "/run /quiet" gives "C:\w\fix.sql" in quotes,
        // followed by /run /quiet.
        return L"\"" + script_ + L"\" " + switches;
    }

    void WriteScript(const std::string& bytes) {
        WriteBytes(script_, bytes);
        ::DeleteFileW(log_.c_str());
    }

    std::wstring script_;
    std::wstring log_;
};

TEST_F(UnattendedRunTest, EverythingSucceedsQuietly) {
    MakeCompany();
    WriteScript(
        "UPDATE Item SET Price = 12.5 WHERE ItemCode = 'A100';\r\n"
        "INSERT INTO Customer VALUES ('C009', 'Quay Traders', 'Hull');\r\n");

    const std::set<HWND> seen = RunToTheEnd(ScriptWith(L"/run /quiet"));

    ExpectEnds(0);
    // The outcome text is printed as one CRLF-terminated line instead of shown in a box.
    EXPECT_EQ(session().TakeOutput(), "Operation completed\r\n");
    EXPECT_TRUE(seen.empty()) << "a window showed";
    EXPECT_FALSE(ReadBytes(log_).has_value()) << "a log was written";
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"12.5");
    EXPECT_EQ(Query(L"SELECT City FROM Customer WHERE CustomerCode = 'C009'"), L"Hull");
    const std::vector<std::wstring> opened = OpenedJournal();
    const std::vector<std::wstring> journal = Journal();
    ASSERT_GE(journal.size(), opened.size());
    // The journal starts with exactly the calls that open the company, and the run's own calls
    // follow them.
    EXPECT_EQ(std::vector<std::wstring>(journal.begin(),
                                        journal.begin() + static_cast<std::ptrdiff_t>(opened.size())),
              opened);
    // Three Execute lines for two statements: the line break after the last semicolon is sent as a
    // piece of its own.
    EXPECT_EQ(JournalLinesWith(L" Execute ").size(), 3u)
        << "two statements and the line break after the last";
    EXPECT_EQ(JournalLinesWith(L"CloseCompany").size(), 1u);
    // The counter is back to 0 after the run, which shows that the program closed the company it
    // opened.
    EXPECT_EQ(Query(L"SELECT ActivityCounter FROM [User] WHERE UserName = 'Admin'"), L"0")
        << "the host's company was not closed";
}

TEST_F(UnattendedRunTest, SomeFailQuietlyAndTheLogHoldsThem) {
    MakeCompany();
    WriteScript(
        "UPDATE Item SET Price = 12.5 WHERE ItemCode = 'A100';\r\n"
        "DELETE FROM Nowhere;\r\n");

    const std::set<HWND> seen = RunToTheEnd(ScriptWith(L"/run /quiet"));

    ExpectEnds(1);
    // On standard output, the CRLF of the box text is replaced by a space, which keeps the message
    // on one line; exit code 1 means some statements failed and the run went on.
    EXPECT_EQ(session().TakeOutput(), "Errors were copied to a log file.  Please see " + Printable(log_) +
                                          " for details. NOTE: Certain errors are expected.\r\n");
    EXPECT_TRUE(seen.empty()) << "a window showed";
    // Without a stop, the separator is followed only by a blank line, unlike the :on error exit
    // case, where the stop message comes after it.
    EXPECT_EQ(ReadBytes(log_), std::string("SQL Statement:\r\nDELETE FROM Nowhere\r\nError:"
                                           "[SQLite]no such table: Nowhere (1)") +
                                   kSeparator + "\r\n\r\n");
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"12.5");
    EXPECT_EQ(JournalLinesWith(L"CloseCompany").size(), 1u);
}

TEST_F(UnattendedRunTest, AMissingScriptIsNotRun) {
    // A missing script ends with 3 and writes no log; the company is still opened and then closed
    // once.
    MakeCompany();
    ::DeleteFileW(script_.c_str());
    ::DeleteFileW(log_.c_str());

    const std::set<HWND> seen = RunToTheEnd(ScriptWith(L"/run /quiet"));

    ExpectEnds(3);
    EXPECT_EQ(session().TakeOutput(), "That file does not exist.\r\n");
    EXPECT_TRUE(seen.empty()) << "a window showed";
    EXPECT_FALSE(ReadBytes(log_).has_value()) << "a log was written";
    EXPECT_TRUE(JournalLinesWith(L" Execute ").empty());
    EXPECT_EQ(JournalLinesWith(L"CloseCompany").size(), 1u);
}

TEST_F(UnattendedRunTest, ALoginDemandedQuietlyEndsWithFourAndNoDialog) {
    // The company demands a login. Quiet mode shows no login dialog but tries empty strings, and
    // the host refuses; since nothing was opened, there is no CloseCompany either.
    MakeCompany(CompanySetup{{}, {{L"Admin", L"Open sesame", 0}, {L"Mary", L"m4ry-Pass", 0}}, {}});
    WriteScript("UPDATE Item SET Price = 1;\r\n");

    const std::set<HWND> seen = RunToTheEnd(ScriptWith(L"/run /quiet"));

    ExpectEnds(4);
    EXPECT_EQ(session().TakeOutput(), Printable(kLoginRequired) + "\r\n");
    EXPECT_TRUE(seen.empty()) << "a window showed";
    EXPECT_EQ(
        JournalLinesWith(L"OpenCompany"),
        std::vector<std::wstring>{L"host Application#1 OpenCompany method|get(BSTR&:" + QuotedCompanyFile() +
                                  L", BSTR:\"\", BSTR&:\"\", BSTR&:did not match) -> failed 0x8004023D \"" +
                                  kLoginRequired + L"\""});
    EXPECT_TRUE(JournalLinesWith(L" Execute ").empty());
    EXPECT_TRUE(JournalLinesWith(L"CloseCompany").empty());
}

TEST_F(UnattendedRunTest, AnAdministratorLoggedInQuietlyEndsWithFourAndIsNotSignedOut) {
    MakeCompany(CompanySetup{{}, {{L"Admin", L"", 1}}, {}});
    WriteScript("UPDATE Item SET Price = 1;\r\n");
    // The price is read before the run, so the check afterwards compares with whatever the setup
    // gave.
    const std::wstring price = Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'");

    const std::set<HWND> seen = RunToTheEnd(ScriptWith(L"/run /quiet"));

    ExpectEnds(4);
    EXPECT_EQ(session().TakeOutput(), "The admin user is currently logged in.\r\n");
    EXPECT_TRUE(seen.empty()) << "a window showed";
    // The test counts any "ado " journal line as signing the administrator out; there must be
    // none, and the counter stays at 1.
    EXPECT_TRUE(JournalLinesWith(L"ado ").empty()) << "the administrator was signed out";
    EXPECT_EQ(JournalLinesWith(L"OpenCompany").size(), 1u);
    EXPECT_EQ(Query(L"SELECT ActivityCounter FROM [User] WHERE UserName = 'Admin'"), L"1");
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), price);
}

TEST_F(UnattendedRunTest, ACompanyNamedOnTheCommandLineIsTheOneOpened) {
    const TestCompany last_used = MakeCompany();
    CompanySetup other_setup;
    other_setup.name = name_ + L"Other";
    const TestCompany other = standin::test::CreateCompany(other_setup);
    WriteScript("UPDATE Item SET Price = 12.5 WHERE ItemCode = 'A100';\r\n");
    const std::wstring price = Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'");

    // /company opens the named file instead of the one used last. Only that company's price
    // changes, and the last-company value is left as it was.
    RunToTheEnd(ScriptWith(L"/company \"" + other.file + L"\" /run /quiet"));

    ExpectEnds(0);
    EXPECT_EQ(session().TakeOutput(), "Operation completed\r\n");
    const std::vector<std::wstring> opens = JournalLinesWith(L"OpenCompany");
    ASSERT_EQ(opens.size(), 1u);
    // The trailing comma ties the match to the whole first argument, quoted the way the journal
    // quotes it.
    EXPECT_NE(opens[0].find(L"BSTR&:" + standin::QuoteText(other.file) + L","), std::wstring::npos)
        << Printable(opens[0]);
    EXPECT_EQ(standin::test::QueryValue(other, L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"12.5");
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), price);
    EXPECT_EQ(LastCompanyFile(), last_used.file) << "the host's last company was changed";
}

TEST_F(UnattendedRunTest, AWrongCommandLineQuietlyEndsWithFiveBeforeTheHostStarts) {
    MakeCompany();
    WriteScript("UPDATE Item SET Price = 1;\r\n");

    const std::set<HWND> seen = RunToTheEnd(ScriptWith(L"/run /quiet /bogus"));

    ExpectEnds(5);
    const std::string output = session().TakeOutput();
    // rfind with position 0 tests that the output starts with this text.
    EXPECT_EQ(output.rfind("The switch /bogus is not known. ", 0), 0u) << output;
    // The only newline is the last character, so the whole message is on one line.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "more than one line: " << output;
    EXPECT_TRUE(seen.empty()) << "a window showed";
    EXPECT_TRUE(Journal().empty()) << "the host was started";
}

TEST_F(UnattendedRunTest, AWrongCommandLineIsToldInABox) {
    MakeCompany();

    // Without /quiet, the same kind of error is shown in a box; here /company has no file after
    // it.
    Start(ScriptWith(L"/run /company"));
    HWND box = session().WaitForMessageBox(L"Run SQL Script");
    ASSERT_NE(box, nullptr) << Printable(session().DescribeWindows());
    const MessageBoxContent seen = ReadMessageBox(box);
    EXPECT_EQ(seen.text.rfind(L"The switch /company needs a company file after it.\r\n\r\n", 0), 0u)
        << Printable(seen.text);
    EXPECT_EQ(seen.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(seen.icon, BoxIcon::kError);
    // Every window seen from the press of OK until the end must be this box alone.
    EXPECT_EQ(PressAndWatchTheEnd(box, IDOK), std::set<HWND>{box}) << "another window appeared";

    ExpectEnds(5);
    EXPECT_TRUE(Journal().empty()) << "the host was started";
}

TEST_F(UnattendedRunTest, RunShowsTheWindowAndTheOutcomeThenClosesWithItsCode) {
    MakeCompany();
    WriteScript(
        "UPDATE Item SET Price = 12.5 WHERE ItemCode = 'A100';\r\n"
        "DELETE FROM Nowhere;\r\n");

    // /run without /quiet fills the path label from the command line, runs by itself and ends on
    // the outcome box, with the program still waiting.
    Start(ScriptWith(L"/run"));
    const HWND main_window = session().MainWindow();
    EXPECT_EQ(WindowText(ChildById(main_window, kLabel1Id)), script_);
    const MessageBoxContent box = session().WaitForBox(kProgramTitle);
    EXPECT_EQ(box.text, LogWrittenText(log_));
    EXPECT_TRUE(IsWindowVisible(main_window)) << "the run did not show the main window";
    EXPECT_TRUE(session().IsRunning()) << "the program ended before the box was answered";

    // Until the process ends, only the box and the main window may show.
    for (HWND shown : PressAndWatchTheEnd(box.window, IDOK)) {
        EXPECT_TRUE(shown == box.window || shown == main_window) << "another window appeared";
    }
    ExpectEnds(1);
    EXPECT_EQ(JournalLinesWith(L"CloseCompany").size(), 1u);
    EXPECT_EQ(Query(L"SELECT ActivityCounter FROM [User] WHERE UserName = 'Admin'"), L"0");
}

TEST_F(UnattendedRunTest, AFailureUnderOnErrorExitStopsTheRunWithTwo) {
    MakeCompany();
    WriteScript(
        ":on error exit\r\n"
        "UPDATE Item SET Price = 14 WHERE ItemCode = 'A100';\r\n"
        "DELETE FROM Nowhere;\r\n"
        "INSERT INTO Customer VALUES ('C010', 'Never Added', 'Leeds');\r\n");

    const std::set<HWND> seen = RunToTheEnd(ScriptWith(L"/run /quiet"));

    // A stop under :on error exit ends with 2. Standard output joins the stop message and the log
    // message with spaces.
    ExpectEnds(2);
    const std::string stopped =
        "The script was stopped after statement 2, which failed: the script says :on error exit.";
    EXPECT_EQ(session().TakeOutput(), stopped + " Errors were copied to a log file.  Please see " +
                                          Printable(log_) +
                                          " for details. NOTE: Certain errors are expected.\r\n");
    EXPECT_TRUE(seen.empty()) << "a window showed";
    EXPECT_EQ(ReadBytes(log_),
              "SQL Statement:\r\nDELETE FROM Nowhere\r\nError:[SQLite]no such table: Nowhere (1)" +
                  std::string(kSeparator) + "\r\n" + stopped + "\r\n");
    // The UPDATE's 14 reads back as 14.0, so it ran before the failure; the INSERT after the
    // failure never reached the host.
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"14.0");
    EXPECT_EQ(Query(L"SELECT COUNT(*) FROM Customer WHERE CustomerCode = 'C010'"), L"0");
    EXPECT_EQ(JournalLinesWith(L" Execute ").size(), 2u) << "a statement after the failure ran";
    EXPECT_EQ(JournalLinesWith(L"CloseCompany").size(), 1u);
}

}  // namespace
}  // namespace e2e
