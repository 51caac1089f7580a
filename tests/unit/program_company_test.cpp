/*
 * Tests how the program opens the company before its main window. The first OpenCompany attempt
 * passes empty user name and password, and the refusal number chooses the route. A login-required
 * refusal shows the login dialog and retries with the typed texts. An admin-logged-in refusal asks
 * whether to sign the admin out, and on yes runs a sign-out through a new ADO connection before
 * retrying with empty texts. Any other nonzero refusal shows its description and ends with code 0.
 * ConnectCompanyTest arranges the host's company file and an ADO connection maker so the sign-out
 * can run. DispatchLines trims the journal to the dispatch for whole-route comparisons.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "case_name.h"
#include "program_fixture.h"

namespace rss {
namespace {

using fakes::FakeHost;
using fakes::FakePlatform;
using testing::ElementsAreArray;
using LineList = std::vector<std::string>;

// The two refusal numbers that get their own routes. Any other number, compared as a whole value,
// is another refusal.
constexpr std::uint32_t kLoginRequired = 0x8004023D;
constexpr std::uint32_t kAdminLoggedIn = 0x80040202;
// Class id the sign-out creates its connection from; the fixture registers its maker under it.
constexpr TextView kAdoConnectionClassId = u"{00000514-0000-0010-8000-00AA006D2EA4}";
// Typed into the login dialog. ExpectNoBoxShowsAPassword checks that it appears in no box.
constexpr TextView kPassword = u"Secret;1";
// Password of the host's company file, which the sign-out uses.
constexpr TextView kCompanyFilePassword = u"admin-password";

// OpenCompany with the file path, an empty second argument, and user name and password passed by
// reference.
const std::string kOpenEmpty = R"(App.OpenCompany(&"C:\Data\Clearwater.smc", "", &"", &""))";
const std::string kOpenTyped = R"(App.OpenCompany(&"C:\Data\Clearwater.smc", "", &"clerk", &"Secret;1"))";
const std::string kOpenWrong = R"(App.OpenCompany(&"C:\Data\Clearwater.smc", "", &"clerk", &"wrong"))";
// Lookup with the key stored from a successful OpenCompany.
const std::string kLookup = R"(App.company(&"KEY"))";
// The same lookup with an empty key, seen after attempts that stored no key.
const std::string kLookupNoKey = R"(App.company(&""))";
// Main window lines when nothing is queued on it.
const LineList kMainWindow = {"MainWindow.ShowModal", "MainWindow closed by its close box"};
// The sign-out's own calls are left out of the dispatch's lines; its creation of the connection stands
// for it.
const std::string kSignOut =
    "Create {00000514-0000-0010-8000-00AA006D2EA4} as {00000550-0000-0010-8000-00AA006D2EA4}";
// The admin question up to its answer; kAdminYes and kAdminNo append the answer.
const std::string kAdminQuestion =
    R"(Box "The admin user is currently logged in. Since the admin is the only user it must be logged out )"
    R"(before this utility can be run.\r\n\r\nWould you like to log the admin out?" ("Admin Logged In", )"
    R"(YesNo, Question) -> )";
const std::string kAdminYes = kAdminQuestion + "Yes";
const std::string kAdminNo = kAdminQuestion + "No";
const LineList kShowDialog = {"Create LoginDialog1", "LoginDialog1.ShowModal"};
// Typing both boxes and clicking OK, which is Command1 index 0.
const LineList kTypeAndOk = {R"(LoginDialog1 type user name "clerk")",
                             R"(LoginDialog1 type password "Secret;1")", "LoginDialog1 click Command1(0)"};
const std::string kClickOk = "LoginDialog1 click Command1(0)";
// Journal line for the dialog clearing its password after a refused retry.
const std::string kClearPassword = "LoginDialog1.ClearPasswordForRetry";

// Warning box titled "Login" that shows a refusal while the dialog stays up.
std::string LoginBox(const std::string& description) {
    return "Box \"" + description + R"(" ("Login", Ok, Warning) -> Ok)";
}

// Takes the description already quoted. The box is titled "Run SQL Script" with OK and no icon.
std::string OtherRefusalBox(const std::string& quoted_description) {
    return "Box " + quoted_description + R"( ("Run SQL Script", Ok, None) -> Ok)";
}

// Joins the parts in the order given.
LineList Concat(std::initializer_list<LineList> parts) {
    LineList all;
    for (const LineList& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Makes the call-th OpenCompany fail; calls count from 1, the first attempt.
void RefuseOpen(FakeHost& host, int call, std::uint32_t number, TextView description) {
    host.application->On(u"OpenCompany", call).Fails(number, Text(description));
}

// The program with a host whose current company file and ADO connections let the sign-out run.
class ConnectCompanyTest : public ProgramFixture {
protected:
    // The company file answers the server, database, user and password the sign-out reads. Each
    // connection the maker creates is named AdoConnection followed by one digit, starting with
    // AdoConnection1.
    ConnectCompanyTest() {
        host_.application->On(u"CurrentCompanyFile").Returns(company_file_);
        company_file_->On(u"ServerName").Returns(Value(u"SQL1"));
        company_file_->On(u"Database").Returns(Value(u"Books"));
        company_file_->On(u"UserName").Returns(Value(u"sa"));
        company_file_->On(u"Password").Returns(Value(Text(kCompanyFilePassword)));
        platform_.objects.RegisterMaker(Text(kAdoConnectionClassId), [this] {
            ++connection_count_;
            auto connection = platform_.NewObject(u"AdoConnection" +
                                                  Text(1, static_cast<char16_t>(u'0' + connection_count_)));
            connection->On(u"State").Returns(Value(std::int32_t{0}));
            // Registers the members the sign-out calls, so they are answered and journaled.
            for (const TextView member :
                 {u"Close", u"Mode", u"ConnectionTimeout", u"CommandTimeout", u"Open", u"Execute"}) {
                connection->On(member);
            }
            return connection;
        });
    }

    // From the first attempt to open the company on, without releases and the sign-out's own calls.
    LineList DispatchLines() {
        // Starts at the first open attempt.
        LineList lines = LinesFrom(kOpenEmpty);
        // Drops the company-file queries and every AdoConnection line, leaving the sign-out
        // visible only through kSignOut.
        std::erase_if(lines, [](const std::string& line) {
            return line.starts_with("App.CurrentCompanyFile") || line.starts_with("CompanyFile.") ||
                   line.starts_with("AdoConnection");
        });
        return lines;
    }

    // Neither the typed password nor the one of the host's company file.
    void ExpectNoBoxShowsAPassword() {
        // Checks both passwords against the text and the title of every box shown.
        for (const fakes::ShownBox& box : platform_.boxes.shown()) {
            for (const TextView password : {kPassword, kCompanyFilePassword}) {
                EXPECT_EQ(box.text.find(password), Text::npos) << fakes::Quoted(box.text);
                EXPECT_EQ(box.title.find(password), Text::npos) << fakes::Quoted(box.title);
            }
        }
    }

    // Initialised before the constructor body runs, which hands it to the host as the current
    // company file.
    std::shared_ptr<fakes::FakeObject> company_file_ = platform_.NewObject(u"CompanyFile");
    // Number of connections the maker has created, used to name the next one.
    int connection_count_ = 0;
};

// A route through the open-failure dispatch: what the host answers and the user does, and the whole
// sequence of host calls, windows, boxes and the end that follows.
struct DispatchCase {
    const char* name;
    std::function<void(FakePlatform&, FakeHost&)> arrange;
    LineList lines;
    // nullopt when the route reaches the main window and its close box.
    std::optional<int> exit_code;
};

void PrintTo(const DispatchCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class ConnectCompanyDispatchTest : public ConnectCompanyTest,
                                   public testing::WithParamInterface<DispatchCase> {};

// A route that ends with a code never shows the main window and never calls CloseCompany.
TEST_P(ConnectCompanyDispatchTest, FollowsTheRoute) {
    GetParam().arrange(platform_, host_);
    EXPECT_EQ(RunProgram(), GetParam().exit_code);
    EXPECT_THAT(DispatchLines(), ElementsAreArray(GetParam().lines));
    ExpectNoBoxShowsAPassword();
    if (GetParam().exit_code) {
        EXPECT_EQ(platform_.main_window.shown_count(), 0);
        EXPECT_EQ(host_.application->CallCount(u"CloseCompany"), 0);
    }
}

const DispatchCase kDispatchCases[] = {
    {"FirstAttemptOpens", [](FakePlatform&, FakeHost&) {}, Concat({{kOpenEmpty, kLookup}, kMainWindow}),
     std::nullopt},
    {"FailureNumberedZeroIsPassedOver",
     [](FakePlatform&, FakeHost& host) { RefuseOpen(host, 1, 0, u"Nothing"); },
     Concat({{kOpenEmpty, kLookupNoKey}, kMainWindow}), std::nullopt},
    {"LoginThenOpens",
     [](FakePlatform& platform, FakeHost& host) {
         // The typed retry succeeds. The lookup runs, the dialog is unloaded, and the lookup runs
         // again before the main window.
         RefuseOpen(host, 1, kLoginRequired, u"Login required");
         platform.login_dialogs.ExpectDialog().TypeUserName(u"clerk").TypePassword(Text(kPassword)).ClickOk();
     },
     Concat({{kOpenEmpty},
             kShowDialog,
             kTypeAndOk,
             {kOpenTyped, kLookup, "LoginDialog1.Unload", kLookup},
             kMainWindow}),
     std::nullopt},
    {"LoginWithBothBoxesEmptyTriesEmptyTexts",
     [](FakePlatform& platform, FakeHost& host) {
         // OK with both boxes empty retries with empty texts, the same line as the first attempt.
         RefuseOpen(host, 1, kLoginRequired, u"Login required");
         platform.login_dialogs.ExpectDialog().ClickOk();
     },
     Concat({{kOpenEmpty},
             kShowDialog,
             {kClickOk, kOpenEmpty, kLookup, "LoginDialog1.Unload", kLookup},
             kMainWindow}),
     std::nullopt},
    {"LoginWrongPasswordThenOpens",
     [](FakePlatform& platform, FakeHost& host) {
         // The second attempt's refusal shows the warning box, clears the password and keeps the
         // dialog. Only the password is retyped, and the user name stays "clerk".
         RefuseOpen(host, 1, kLoginRequired, u"Login required");
         RefuseOpen(host, 2, kLoginRequired, u"Invalid password");
         platform.login_dialogs.ExpectDialog()
             .TypeUserName(u"clerk")
             .TypePassword(u"wrong")
             .ClickOk()
             .TypePassword(Text(kPassword))
             .ClickOk();
     },
     Concat({{kOpenEmpty},
             kShowDialog,
             {R"(LoginDialog1 type user name "clerk")", R"(LoginDialog1 type password "wrong")", kClickOk,
              kOpenWrong, LoginBox("Invalid password"), kClearPassword, kLookupNoKey,
              R"(LoginDialog1 type password "Secret;1")", kClickOk, kOpenTyped, kLookup,
              "LoginDialog1.Unload", kLookup},
             kMainWindow}),
     std::nullopt},
    {"AdminYesThenOpens",
     [](FakePlatform& platform, FakeHost& host) {
         // On yes, the sign-out runs and the retry uses empty texts.
         RefuseOpen(host, 1, kAdminLoggedIn, u"Admin logged in");
         platform.boxes.QueueAnswer(Answer::kYes);
     },
     Concat({{kOpenEmpty, kAdminYes, kSignOut, kOpenEmpty, kLookup, kLookup}, kMainWindow}), std::nullopt},
    {"AdminYesTwiceThenOpens",
     [](FakePlatform& platform, FakeHost& host) {
         // Each admin refusal asks again and signs out again before the next attempt.
         RefuseOpen(host, 1, kAdminLoggedIn, u"Admin logged in");
         RefuseOpen(host, 2, kAdminLoggedIn, u"Admin logged in");
         platform.boxes.QueueAnswer(Answer::kYes);
         platform.boxes.QueueAnswer(Answer::kYes);
     },
     Concat({{kOpenEmpty, kAdminYes, kSignOut, kOpenEmpty, kAdminYes, kSignOut, kOpenEmpty, kLookup, kLookup,
              kLookup},
             kMainWindow}),
     std::nullopt},
    {"AdminNoEnds",
     [](FakePlatform& platform, FakeHost& host) {
         // No ends with code 0 before any lookup.
         RefuseOpen(host, 1, kAdminLoggedIn, u"Admin logged in");
         platform.boxes.QueueAnswer(Answer::kNo);
     },
     {kOpenEmpty, kAdminNo, "End 0"},
     0},
    {"AdminYesThenNoEnds",
     [](FakePlatform& platform, FakeHost& host) {
         // The second question's no ends the program even after one sign-out.
         RefuseOpen(host, 1, kAdminLoggedIn, u"Admin logged in");
         RefuseOpen(host, 2, kAdminLoggedIn, u"Admin logged in");
         platform.boxes.QueueAnswer(Answer::kYes);
         platform.boxes.QueueAnswer(Answer::kNo);
     },
     {kOpenEmpty, kAdminYes, kSignOut, kOpenEmpty, kAdminNo, "End 0"},
     0},
    {"LoginCancelEnds",
     [](FakePlatform& platform, FakeHost& host) {
         // Cancel is Command1 index 1 and ends with code 0.
         RefuseOpen(host, 1, kLoginRequired, u"Login required");
         platform.login_dialogs.ExpectDialog().ClickCancel();
     },
     Concat({{kOpenEmpty}, kShowDialog, {"LoginDialog1 click Command1(1)", "End 0"}}), 0},
    {"LoginCloseBoxCountsAsCancel",
     [](FakePlatform& platform, FakeHost& host) {
         // The dialog's close request ends the program the same way as Cancel.
         RefuseOpen(host, 1, kLoginRequired, u"Login required");
         platform.login_dialogs.ExpectDialog().TypeUserName(u"clerk").RequestClose();
     },
     Concat({{kOpenEmpty},
             kShowDialog,
             {R"(LoginDialog1 type user name "clerk")", "LoginDialog1 close request", "End 0"}}),
     0},
    {"OtherRefusalEnds",
     [](FakePlatform&, FakeHost& host) { RefuseOpen(host, 1, 0x80004005, u"The company file is locked."); },
     {kOpenEmpty, OtherRefusalBox(R"("The company file is locked.")"), "End 0"},
     0},
    {"LoginThenAdminYesRetriesWithEmptyTexts",
     [](FakePlatform& platform, FakeHost& host) {
         // After the admin sign-out, the retry drops the typed texts and passes empty ones. The
         // dialog is unloaded only after the successful open.
         RefuseOpen(host, 1, kLoginRequired, u"Login required");
         RefuseOpen(host, 2, kAdminLoggedIn, u"Admin logged in");
         platform.boxes.QueueAnswer(Answer::kYes);
         platform.login_dialogs.ExpectDialog().TypeUserName(u"clerk").TypePassword(Text(kPassword)).ClickOk();
     },
     Concat({{kOpenEmpty},
             kShowDialog,
             kTypeAndOk,
             {kOpenTyped, kAdminYes, kSignOut, kOpenEmpty, kLookup, kLookup, "LoginDialog1.Unload", kLookup},
             kMainWindow}),
     std::nullopt},
    {"LoginThenOtherRefusalEndsWithTheDialogUp",
     [](FakePlatform& platform, FakeHost& host) {
         // Another refusal after the login ends with code 0 without unloading the dialog.
         RefuseOpen(host, 1, kLoginRequired, u"Login required");
         RefuseOpen(host, 2, 0x80004005, u"Cannot open the company.");
         platform.login_dialogs.ExpectDialog().TypeUserName(u"clerk").TypePassword(Text(kPassword)).ClickOk();
     },
     Concat({{kOpenEmpty},
             kShowDialog,
             kTypeAndOk,
             {kOpenTyped, OtherRefusalBox(R"("Cannot open the company.")"), "End 0"}}),
     0},
    {"LoginThenAdminYesThenLoginAgainKeepsTheDialog",
     [](FakePlatform& platform, FakeHost& host) {
         // Attempt 3 is refused for login after the sign-out. The same LoginDialog1 shows the
         // warning and clears its password, two empty-key lookups follow, and the retyped password
         // opens the company.
         RefuseOpen(host, 1, kLoginRequired, u"Login required");
         RefuseOpen(host, 2, kAdminLoggedIn, u"Admin logged in");
         RefuseOpen(host, 3, kLoginRequired, u"Login required");
         platform.boxes.QueueAnswer(Answer::kYes);
         platform.login_dialogs.ExpectDialog()
             .TypeUserName(u"clerk")
             .TypePassword(Text(kPassword))
             .ClickOk()
             .TypePassword(Text(kPassword))
             .ClickOk();
     },
     Concat({{kOpenEmpty},
             kShowDialog,
             kTypeAndOk,
             {kOpenTyped, kAdminYes, kSignOut, kOpenEmpty, LoginBox("Login required"), kClearPassword,
              kLookupNoKey, kLookupNoKey, R"(LoginDialog1 type password "Secret;1")", kClickOk, kOpenTyped,
              kLookup, "LoginDialog1.Unload", kLookup},
             kMainWindow}),
     std::nullopt},
    {"LoginWrongPasswordThenCancelEnds",
     [](FakePlatform& platform, FakeHost& host) {
         // Cancel after a wrong password ends with code 0 straight from the kept dialog.
         RefuseOpen(host, 1, kLoginRequired, u"Login required");
         RefuseOpen(host, 2, kLoginRequired, u"Invalid password");
         platform.login_dialogs.ExpectDialog()
             .TypeUserName(u"clerk")
             .TypePassword(Text(kPassword))
             .ClickOk()
             .ClickCancel();
     },
     Concat({{kOpenEmpty},
             kShowDialog,
             kTypeAndOk,
             {kOpenTyped, LoginBox("Invalid password"), kClearPassword, kLookupNoKey,
              "LoginDialog1 click Command1(1)", "End 0"}}),
     0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ConnectCompanyDispatchTest, testing::ValuesIn(kDispatchCases), CaseName());

// Refusals that are neither of the two numbers, compared as whole 32-bit values.
struct OtherRefusalCase {
    const char* name;
    // Compared whole, so a number that differs from kLoginRequired or kAdminLoggedIn in any bit
    // takes the other-refusal route.
    std::uint32_t number;
    TextView description;
};

void PrintTo(const OtherRefusalCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class ConnectCompanyOtherRefusalTest : public ConnectCompanyTest,
                                       public testing::WithParamInterface<OtherRefusalCase> {};

// The box shows the description alone, with no number, and the program ends before any dialog is
// created.
TEST_P(ConnectCompanyOtherRefusalTest, ShowsTheDescriptionAloneThenEnds) {
    RefuseOpen(host_, 1, GetParam().number, GetParam().description);
    EXPECT_EQ(RunProgram(), 0);
    ASSERT_EQ(platform_.boxes.shown().size(), 1u);
    const fakes::ShownBox& box = platform_.boxes.shown().front();
    EXPECT_EQ(box.text, GetParam().description);
    EXPECT_EQ(box.title, u"Run SQL Script");
    EXPECT_EQ(box.buttons, Buttons::kOk);
    EXPECT_EQ(box.icon, Icon::kNone);
    EXPECT_THAT(DispatchLines(),
                ElementsAreArray(LineList{kOpenEmpty, OtherRefusalBox(fakes::Quoted(box.text)), "End 0"}));
    EXPECT_EQ(platform_.login_dialogs.created_count(), 0);
}

// Includes the two numbers without their high bit, their neighbours one above or below, the low
// word of kLoginRequired, and a runtime number. Two-line and empty descriptions are shown as
// given.
const OtherRefusalCase kOtherRefusalCases[] = {
    {"Unspecified", 0x80004005, u"Unspecified error"},
    {"LoginNumberWithoutHighBit", 0x0004023D, u"Login required"},
    {"NextAboveLogin", 0x8004023E, u"Login required"},
    {"NextBelowLogin", 0x8004023C, u"Login required"},
    {"AdminNumberWithoutHighBit", 0x00040202, u"Admin logged in"},
    {"NextAboveAdmin", 0x80040203, u"Admin logged in"},
    {"LowWordOfLogin", 0x0000023D, u"Login required"},
    {"RuntimeNumber", 13, u"Type mismatch"},
    {"DescriptionOnTwoLines", 0x80004005, u"The company file is damaged.\r\nCall support."},
    {"EmptyDescription", 0x80004005, u""},
};

INSTANTIATE_TEST_SUITE_P(Cases,
                         ConnectCompanyOtherRefusalTest,
                         testing::ValuesIn(kOtherRefusalCases),
                         CaseName());

// Pins the exact admin question, with a Yes/No choice and the question icon.
TEST_F(ConnectCompanyTest, AdminQuestionHasItsExactTextTitleButtonsAndIcon) {
    RefuseOpen(host_, 1, kAdminLoggedIn, u"Admin logged in");
    platform_.boxes.QueueAnswer(Answer::kNo);
    EXPECT_EQ(RunProgram(), 0);
    ASSERT_EQ(platform_.boxes.shown().size(), 1u);
    const fakes::ShownBox& box = platform_.boxes.shown().front();
    EXPECT_EQ(
        box.text,
        u"The admin user is currently logged in. Since the admin is the only user it must be logged out "
        u"before this utility can be run.\r\n\r\nWould you like to log the admin out?");
    EXPECT_EQ(box.title, u"Admin Logged In");
    EXPECT_EQ(box.buttons, Buttons::kYesNo);
    EXPECT_EQ(box.icon, Icon::kQuestion);
}

// OpenCompany returns an empty object value. Storing it into the text key raises Type mismatch,
// which is handled like any other refusal.
TEST_F(ConnectCompanyTest, StoringAKeyThatIsNotTextIsAnotherRefusal) {
    host_.application->On(u"OpenCompany").Returns(Value(std::shared_ptr<Object>()));
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_THAT(DispatchLines(),
                ElementsAreArray(LineList{kOpenEmpty, OtherRefusalBox(R"("Type mismatch")"), "End 0"}));
}

// Between the sign-out's creation of its connection and the retry, the connection resets
// ActivityCounter. Its last two lines are Close and the release.
TEST_F(ConnectCompanyTest, SignOutConnectionIsClosedAndReleasedBeforeTheNextAttempt) {
    RefuseOpen(host_, 1, kAdminLoggedIn, u"Admin logged in");
    platform_.boxes.QueueAnswer(Answer::kYes);
    EXPECT_EQ(RunProgram(), std::nullopt);
    const LineList lines = platform_.journal().Lines();
    const auto sign_out = std::find(lines.begin(), lines.end(), kSignOut);
    const auto retry = std::find(sign_out, lines.end(), kOpenEmpty);
    ASSERT_NE(retry, lines.end());
    const LineList between(sign_out, retry);
    EXPECT_THAT(between,
                testing::Contains(R"(AdoConnection1.Execute("UPDATE [User] SET ActivityCounter = 0"))"));
    // The second-to-last line, just before the release.
    EXPECT_EQ(between.end()[-2], "AdoConnection1.Close()");
    EXPECT_EQ(between.back(), "Release AdoConnection1");
}

// The connection string and login come from the host's company file, not from the typed "clerk".
TEST_F(ConnectCompanyTest, SignOutUsesTheCompanyFileLoginNotTheTypedOne) {
    RefuseOpen(host_, 1, kLoginRequired, u"Login required");
    RefuseOpen(host_, 2, kAdminLoggedIn, u"Admin logged in");
    platform_.boxes.QueueAnswer(Answer::kYes);
    platform_.login_dialogs.ExpectDialog().TypeUserName(u"clerk").TypePassword(Text(kPassword)).ClickOk();
    EXPECT_EQ(RunProgram(), std::nullopt);
    EXPECT_THAT(Lines(), testing::Contains(
                             R"(AdoConnection1.Open(&"Provider=SQLOLEDB;Data Source=SQL1;Initial )"
                             R"(Catalog=Books;User ID=sa;Connect Timeout=120", "sa", "admin-password"))"));
}

// After Cancel, the only release is the application's, before End, and the application object is
// cleared.
TEST_F(ConnectCompanyTest, CancelReleasesTheHostWithoutCallingIt) {
    RefuseOpen(host_, 1, kLoginRequired, u"Login required");
    platform_.login_dialogs.ExpectDialog().TypeUserName(u"clerk").ClickCancel();
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_THAT(LinesFromToEnd("LoginDialog1.ShowModal"),
                ElementsAreArray(LineList{"LoginDialog1.ShowModal", R"(LoginDialog1 type user name "clerk")",
                                          "LoginDialog1 click Command1(1)", "Release App", "End 0"}));
    EXPECT_FALSE(program_.globals().app_object);
}

// Calls ConnectCompany directly twice. The OpenCompany count runs across both calls: call 1 is
// refused and typed call 2 opens; call 3 is refused and call 4 opens with empty boxes. Each
// display creates its own dialog.
TEST_F(ConnectCompanyTest, EachDisplayGetsAFreshDialog) {
    RefuseOpen(host_, 1, kLoginRequired, u"Login required");
    RefuseOpen(host_, 3, kLoginRequired, u"Login required");
    platform_.login_dialogs.ExpectDialog().TypeUserName(u"clerk").TypePassword(Text(kPassword)).ClickOk();
    platform_.login_dialogs.ExpectDialog()
        .Do([](fakes::FakeLoginDialog& dialog) {
            EXPECT_EQ(dialog.UserNameText(), u"");
            EXPECT_EQ(dialog.PasswordText(), u"");
        })
        .ClickOk();
    // The globals are set by hand, since ConnectCompany is called without RunProgram.
    program_.globals().app_object = host_.application->Ref();
    program_.globals().company_file_path = Text(FakeHost::kCompanyFile);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // New texts for each attempt, passed by reference.
        Text user_name;
        Text password;
        EXPECT_TRUE(program_.ConnectCompany(user_name, password));
    }
    EXPECT_EQ(platform_.login_dialogs.created_count(), 2);
    // Only creation and window events, so the dialogs' lifetimes show in order.
    const LineList windows =
        platform_.journal().Lines({fakes::EventKind::kCreate, fakes::EventKind::kWindow});
    EXPECT_THAT(windows, ElementsAreArray(
                             Concat({kShowDialog,
                                     kTypeAndOk,
                                     {"LoginDialog1.Unload", "Create LoginDialog2", "LoginDialog2.ShowModal",
                                      "LoginDialog2 click Command1(0)", "LoginDialog2.Unload"}})));
}

}  // namespace
}  // namespace rss
