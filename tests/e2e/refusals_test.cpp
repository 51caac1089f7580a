// What the user meets when the host refuses to open the company: the login dialog, the question about
// the administrator who is still logged in, and any other refusal.
#include <windows.h>

#include <ostream>

#include "end_to_end_test.h"

namespace e2e {
namespace {

// The text the host gives with a refused login; the tests expect it both as the message box text
// and quoted inside the journal's failed OpenCompany lines.
constexpr wchar_t kLoginRequired[] = L"A user name and password are required.";

// Turns a position and a size into a RECT with right and bottom edges: At(7, 10, 72, 18) gives {7,
// 10, 79, 28}.
RECT At(int left, int top, int width, int height) {
    return RECT{left, top, left + width, top + height};
}

// Compares left, top, width and height in the parent's client coordinates; every message carries
// the control ID, so a failure inside the loop over many controls shows which control was wrong.
void ExpectRect(HWND control, const RECT& expected) {
    const RECT seen = RectInParentClient(control);
    EXPECT_EQ(seen.left, expected.left) << "control " << GetDlgCtrlID(control);
    EXPECT_EQ(seen.top, expected.top) << "control " << GetDlgCtrlID(control);
    EXPECT_EQ(seen.right - seen.left, expected.right - expected.left) << "control " << GetDlgCtrlID(control);
    EXPECT_EQ(seen.bottom - seen.top, expected.bottom - expected.top) << "control " << GetDlgCtrlID(control);
}

class LoginTest : public EndToEndTest {
protected:
    // A company whose users have passwords; the program started and the login dialog up.
    HWND StartToTheDialog() {
        // Both users have a password and a third field of 0, where the logged-in-admin fixture
        // puts 1.
        MakeCompany(CompanySetup{{}, {{L"Admin", L"Open sesame", 0}, {L"Mary", L"m4ry-Pass", 0}}, {}});
        Start();
        HWND dialog = session().WaitForDialog(L"Login");
        // EXPECT rather than ASSERT, because ASSERT_* can only return from a void function; each
        // caller checks the result for nullptr itself.
        EXPECT_NE(dialog, nullptr) << Printable(session().DescribeWindows());
        return dialog;
    }

    // Builds the journal line the host writes for one OpenCompany call: the company file, an empty
    // second argument, the quoted user name, whether the password matched, and the outcome after
    // the arrow.
    std::wstring OpenCompanyLine(const std::wstring& user,
                                 const std::wstring& password_note,
                                 const std::wstring& result) const {
        return L"host Application#1 OpenCompany method|get(BSTR&:" + QuotedCompanyFile() +
               L", BSTR:\"\", BSTR&:" + standin::QuoteText(user) + L", BSTR&:" + password_note + L") -> " +
               result;
    }

    // Types one character into the box and waits until the box holds it: every key posted to the box
    // before it has been handled by then.
    bool TypeMarker(HWND box) {
        // The length before the marker; the wait succeeds only when it has grown by exactly one.
        const auto before = SendMessageW(box, WM_GETTEXTLENGTH, 0, 0);
        PostMessageW(box, WM_CHAR, L'x', 1);
        return WaitUntil([&] {
                   // The wait also stops when the program has ended, so an exit caused by an
                   // earlier key is reported at once; the final IsRunning check then makes the
                   // result false.
                   return SendMessageW(box, WM_GETTEXTLENGTH, 0, 0) == before + 1 || !session().IsRunning();
               }) &&
               session().IsRunning();
    }
};

TEST_F(LoginTest, TheDialogShowsItsControlsWithTheFocusInTheUserNameBox) {
    HWND dialog = StartToTheDialog();
    ASSERT_NE(dialog, nullptr);

    const SIZE client = ClientSize(dialog);
    // The dialog's client area must be exactly 259 by 98 pixels.
    EXPECT_EQ(client.cx, 259);
    EXPECT_EQ(client.cy, 98);
    const struct {
        int id;
        const wchar_t* text;
        RECT rect;
    } kControls[] = {
        {kUserNameLabelId, L"&User Name:", At(7, 10, 72, 18)},
        {kUserNameId, L"", At(86, 9, 155, 23)},
        {kPasswordLabelId, L"&Password:", At(7, 36, 72, 18)},
        {kPasswordId, L"", At(86, 35, 155, 23)},
        {kOkId, L"OK", At(96, 64, 73, 25)},
        {kCancelId, L"Cancel", At(176, 64, 73, 25)},
    };
    for (const auto& control : kControls) {
        HWND child = ChildById(dialog, control.id);
        ASSERT_NE(child, nullptr) << "control " << control.id;
        EXPECT_EQ(WindowText(child), control.text);
        ExpectRect(child, control.rect);
    }
    HWND user_name = ChildById(dialog, kUserNameId);
    HWND password = ChildById(dialog, kPasswordId);
    // The focus may be set after the dialog first appears, so this polls instead of checking once.
    EXPECT_TRUE(WaitUntil([&] { return FocusedWindow(dialog) == user_name; }))
        << "the user-name box has no focus";
    // EM_GETPASSWORDCHAR gives the masking character, so '*' shows the box hides what is typed.
    EXPECT_EQ(SendMessageW(password, EM_GETPASSWORDCHAR, 0, 0), L'*');

    // Neither Enter nor Esc in either box presses a button.
    for (HWND box : {user_name, password}) {
        PressKeyOn(box, VK_RETURN, L'\r');
        PressKeyOn(box, VK_ESCAPE, 0x1B);
        // The marker is posted after both keys, so once it shows up in the box the keys have been
        // handled as well.
        EXPECT_TRUE(TypeMarker(box)) << "the program ended on Enter or Esc";
    }
    EXPECT_TRUE(IsWindowVisible(dialog));
    // The one line is the attempt made at start-up, before the dialog opened; an Enter that
    // pressed OK would add a second.
    EXPECT_EQ(JournalLinesWith(L"OpenCompany").size(), 1u) << "Enter made a new attempt";
    // Only the dialog among the process's top-level windows, so no message box opened.
    EXPECT_EQ(TopWindows(session().process_id()), std::vector<HWND>{dialog}) << "a box appeared";

    PressAndWatchTheEnd(dialog, kCancelId);
    ExpectEnds(0);
}

TEST_F(LoginTest, WrongCredentialsAreRefusedInABoxAndTheRightOnesOpenTheCompany) {
    HWND dialog = StartToTheDialog();
    ASSERT_NE(dialog, nullptr);
    HWND user_name = ChildById(dialog, kUserNameId);
    HWND password = ChildById(dialog, kPasswordId);

    SetText(user_name, L"Mary");
    SetText(password, L"wrong");
    Click(ChildById(dialog, kOkId));
    // A refusal is shown in a box titled Login over the dialog, not by closing the dialog.
    HWND box = session().WaitForMessageBox(L"Login");
    ASSERT_NE(box, nullptr) << Printable(session().DescribeWindows());
    const MessageBoxContent refusal = ReadMessageBox(box);
    EXPECT_EQ(refusal.text, kLoginRequired);
    EXPECT_EQ(refusal.buttons, std::vector<std::wstring>{L"OK"});
    Answer(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog did not stay";
    // Polled, because the password box is emptied only after the refusal box has closed.
    EXPECT_TRUE(WaitUntil([&] { return SendMessageW(password, WM_GETTEXTLENGTH, 0, 0) == 0; }))
        << "the password box was not emptied";
    EXPECT_EQ(WindowText(user_name), L"Mary");

    SetText(password, L"m4ry-Pass");
    Click(ChildById(dialog, kOkId));
    // Waits for the main window, by which time the dialog is expected to be gone.
    const HWND main_window = session().MainWindow();
    EXPECT_FALSE(IsWindow(dialog)) << "the dialog stayed";

    const std::wstring refused = L"failed 0x8004023D \"" + std::wstring(kLoginRequired) + L"\"";
    // Three attempts in order: the start-up one with no user name, the wrong password, and the
    // right one, which returns SM1.
    EXPECT_EQ(JournalLinesWith(L"OpenCompany"),
              (std::vector<std::wstring>{OpenCompanyLine(L"", L"did not match", refused),
                                         OpenCompanyLine(L"Mary", L"did not match", refused),
                                         OpenCompanyLine(L"Mary", L"matched", L"BSTR:\"SM1\"")}));
    // A successful login leaves Mary's ActivityCounter at 1.
    EXPECT_EQ(Query(L"SELECT ActivityCounter FROM [User] WHERE UserName = 'Mary'"), L"1");

    Click(ChildById(main_window, kCloseId));
    ExpectEnds(0);
}

// One way to leave the login dialog; name labels the test case, and close_box chooses WM_CLOSE
// over the Cancel button.
struct LeaveCase {
    const char* name;
    bool close_box;
};

// Lets googletest print the parameter by its name in failure messages.
void PrintTo(const LeaveCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class LoginLeaveTest : public LoginTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LoginLeaveTest, EndsTheProgramWithNothingElseShown) {
    HWND dialog = StartToTheDialog();
    ASSERT_NE(dialog, nullptr);

    std::set<HWND> seen;
    if (GetParam().close_box) {
        // The same message the dialog's close box would send.
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        // Each poll adds the process's current top-level windows to seen, so a box that opens
        // while the program ends is caught.
        WaitUntil([&] {
            for (HWND shown : TopWindows(session().process_id())) {
                seen.insert(shown);
            }
            return !session().IsRunning();
        });
    } else {
        seen = PressAndWatchTheEnd(dialog, kCancelId);
    }

    ExpectEnds(0);
    EXPECT_EQ(seen, std::set<HWND>{dialog}) << "another window appeared";
    EXPECT_EQ(JournalLinesWith(L"OpenCompany").size(), 1u);
    // No company was opened, so no CloseCompany call is expected.
    EXPECT_TRUE(JournalLinesWith(L"CloseCompany").empty());
}

// Two cases, named Cancel and CloseBox by the lambda.
INSTANTIATE_TEST_SUITE_P(Ways,
                         LoginLeaveTest,
                         testing::Values(LeaveCase{"Cancel", false}, LeaveCase{"CloseBox", true}),
                         [](const testing::TestParamInfo<LeaveCase>& test) { return test.param.name; });

class AdminLoggedInTest : public EndToEndTest {
protected:
    // A company whose only user, the administrator, is still logged in; the question up.
    HWND StartToTheQuestion() {
        // The only user is Admin with no password and 1 in the third field, which is what leaves
        // the administrator logged in.
        MakeCompany(CompanySetup{{}, {{L"Admin", L"", 1}}, {}});
        Start();
        HWND box = session().WaitForMessageBox(L"Admin Logged In");
        EXPECT_NE(box, nullptr) << Printable(session().DescribeWindows());
        return box;
    }

    std::vector<std::wstring> AdoJournal() const {
        std::vector<std::wstring> lines;
        for (const std::wstring& line : Journal()) {
            // rfind from position 0 finds "ado " only at the very start, so this keeps the lines
            // that begin with it.
            if (line.rfind(L"ado ", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

TEST_F(AdminLoggedInTest, TheQuestionAsksToLogTheAdminOut) {
    HWND box = StartToTheQuestion();
    ASSERT_NE(box, nullptr);
    const MessageBoxContent seen = ReadMessageBox(box);
    EXPECT_EQ(
        seen.text,
        L"The admin user is currently logged in. Since the admin is the only user it must be logged out "
        L"before this utility can be run.\r\n\r\nWould you like to log the admin out?");
    EXPECT_EQ(seen.buttons, (std::vector<std::wstring>{L"&Yes", L"&No"}));
    EXPECT_EQ(seen.icon, BoxIcon::kQuestion);
    // Answering No is expected to end the program.
    Answer(box, IDNO);
    ExpectEnds(0);
}

TEST_F(AdminLoggedInTest, YesLogsEveryUserOutInTheDatabaseAndOpensTheCompany) {
    HWND box = StartToTheQuestion();
    ASSERT_NE(box, nullptr);

    Answer(box, IDYES);
    const HWND main_window = session().MainWindow();

    const std::wstring database = standin::test::kTestServer;
    // The sign-out must use a single connection, opened with a connection string built from the
    // server, the company name and the login, run one UPDATE that zeroes every user's
    // ActivityCounter, and then close and release it.
    EXPECT_EQ(
        AdoJournal(),
        (std::vector<std::wstring>{
            L"ado Connection#1 created",
            L"ado Connection#1 State method|get() -> I4:0",
            L"ado Connection#1 Mode put(I4:16) -> ok",
            L"ado Connection#1 ConnectionTimeout put(I2:120) -> ok",
            L"ado Connection#1 CommandTimeout put(I2:120) -> ok",
            L"ado Connection#1 Open method|get(BSTR&:\"Provider=SQLOLEDB;Data Source=" + database +
                L";Initial Catalog=" + name_ + L";User ID=" + standin::test::kTestLogin +
                L";Connect Timeout=120\", BSTR:\"" + standin::test::kTestLogin + L"\", BSTR:matched) -> ok",
            L"ado Connection#1 Execute method|get(BSTR:\"UPDATE [User] SET ActivityCounter = 0\") -> ok",
            L"ado Connection#1 Close method|get() -> ok",
            L"ado Connection#1 released",
        }));
    // Reset by the sign-out, then counted in again by the new attempt, which the host let through.
    EXPECT_EQ(Query(L"SELECT ActivityCounter FROM [User] WHERE UserName = 'Admin'"), L"1");
    const auto opens = JournalLinesWith(L"OpenCompany");
    // Exactly two attempts: the start-up one, refused while the admin was logged in, and the retry
    // after Yes.
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_NE(opens[0].find(L"-> failed 0x80040202 \"The admin user is currently logged in.\""),
              std::wstring::npos);
    EXPECT_NE(opens[1].find(L"-> BSTR:\"SM1\""), std::wstring::npos);

    Click(ChildById(main_window, kCloseId));
    ExpectEnds(0);
}

TEST_F(AdminLoggedInTest, NoEndsTheProgramWithNothingElseShown) {
    HWND box = StartToTheQuestion();
    ASSERT_NE(box, nullptr);

    const std::set<HWND> seen = PressAndWatchTheEnd(box, IDNO);

    ExpectEnds(0);
    EXPECT_EQ(seen, std::set<HWND>{box}) << "another window appeared";
    // No ADO line: No opens no database connection.
    EXPECT_TRUE(AdoJournal().empty());
    EXPECT_EQ(JournalLinesWith(L"OpenCompany").size(), 1u);
    EXPECT_TRUE(JournalLinesWith(L"CloseCompany").empty());
    // The admin's counter stays at 1, since nothing logged it out.
    EXPECT_EQ(Query(L"SELECT ActivityCounter FROM [User] WHERE UserName = 'Admin'"), L"1");
}

using OtherRefusalTest = EndToEndTest;

TEST_F(OtherRefusalTest, ShowsTheDescriptionAloneOnceAndEnds) {
    // The third setup list makes the host's OpenCompany fail with the given code and description.
    MakeCompany(
        CompanySetup{{}, {{L"Admin", L"", 0}}, {L"Application.OpenCompany=0x80070005 Access is denied."}});
    Start();
    // This refusal is shown under the program's own title, not Login.
    HWND box = session().WaitForMessageBox(L"Run SQL Script");
    ASSERT_NE(box, nullptr) << Printable(session().DescribeWindows());
    const MessageBoxContent seen = ReadMessageBox(box);
    // Only the description is shown; the error code in front of it is not.
    EXPECT_EQ(seen.text, L"Access is denied.");
    EXPECT_EQ(seen.buttons, std::vector<std::wstring>{L"OK"});
    // Unlike the Login refusals and the result boxes, this box has no icon.
    EXPECT_EQ(seen.icon, BoxIcon::kNone);

    const std::set<HWND> shown = PressAndWatchTheEnd(box, IDOK);

    ExpectEnds(0);
    EXPECT_EQ(shown, std::set<HWND>{box}) << "another window appeared";
    EXPECT_TRUE(JournalLinesWith(L"CloseCompany").empty());
}

}  // namespace
}  // namespace e2e
