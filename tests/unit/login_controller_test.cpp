/*
 * Tests the login flow that follows when the host refuses the first OpenCompany with a
 * login-required error. The fixture arms that refusal, and each test scripts the login dialog's
 * typing and clicks. The journal and the fakes then show which host calls followed, which boxes
 * came, and whether the main window opened. Covered are cancel by any index but zero, OK with
 * texts passed exactly, when the dialog unloads, a refused password retried in the same dialog,
 * and a close after a refusal.
 */
#include "app/login_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace rss {
namespace {

using fakes::FakeLoginDialog;
using testing::ElementsAre;

// The error number the first OpenCompany returns, which turns the start-up into a login.
constexpr std::uint32_t kLoginRequired = 0x8004023D;

// A start-up whose first attempt the host refuses with a demand for a login.
class LoginControllerTest : public ProgramFixture {
protected:
    LoginControllerTest() {
        host_.application->On(u"OpenCompany", 1).Fails(kLoginRequired, u"Login required");
    }

    // The host calls made after the first attempt.
    std::vector<std::string> LaterHostCalls() {
        std::vector<std::string> calls;
        for (const fakes::HostCall& call : platform_.journal().Calls()) {
            if (call.object == u"App") {
                calls.push_back(ToUtf8(call.member));
            }
        }
        // Relies on the first two App calls being BeginApplication and the refused OpenCompany.
        calls.erase(calls.begin(), calls.begin() + 2);  // BeginApplication and the first OpenCompany
        return calls;
    }
};

class LoginControllerCancelTest : public LoginControllerTest,
                                  public testing::WithParamInterface<std::int16_t> {};

// Only index 0 is OK. Every other index, including negatives and the int16 extremes, ends with
// exit code 0, with no further host call, no app object, no box and no main window.
TEST_P(LoginControllerCancelTest, EveryIndexButZeroCancels) {
    platform_.login_dialogs.ExpectDialog().TypeUserName(u"clerk").TypePassword(u"pw").Click(GetParam());
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(LaterHostCalls().empty());
    EXPECT_FALSE(program_.globals().app_object);
    EXPECT_TRUE(platform_.boxes.shown().empty());
    EXPECT_EQ(platform_.main_window.shown_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Indexes,
                         LoginControllerCancelTest,
                         testing::Values(std::int16_t{1},
                                         std::int16_t{2},
                                         std::int16_t{-1},
                                         std::int16_t{32767},
                                         std::int16_t{-32768}));

TEST_F(LoginControllerTest, OkPassesTheTextsExactlyAsTyped) {
    platform_.login_dialogs.ExpectDialog().TypeUserName(u"  Clerk ").TypePassword(u" p w\t").ClickOk();
    // No exit code means the program returned instead of ending through ProgramEnd.
    EXPECT_EQ(RunProgram(), std::nullopt);
    const auto open = platform_.journal().Calls(u"App", u"OpenCompany");
    ASSERT_EQ(open.size(), 2u);
    // OpenCompany takes four arguments. The user name and password are the third and fourth, go by
    // reference, and keep their spaces and tab untrimmed.
    ASSERT_EQ(open[1].arguments.size(), 4u);
    EXPECT_EQ(open[1].arguments[2].value, Value(u"  Clerk "));
    EXPECT_EQ(open[1].arguments[3].value, Value(u" p w\t"));
    EXPECT_TRUE(open[1].arguments[2].by_reference);
    EXPECT_TRUE(open[1].arguments[3].by_reference);
}

TEST_F(LoginControllerTest, OkUnloadsTheDialogOnlyAfterItsAttemptHasReturned) {
    platform_.login_dialogs.ExpectDialog().TypeUserName(u"clerk").TypePassword(u"pw").ClickOk();
    EXPECT_EQ(RunProgram(), std::nullopt);
    // The unload comes after OpenCompany and the first company call but before the second, so the
    // dialog stays loaded for the whole attempt.
    EXPECT_THAT(LinesFrom("LoginDialog1 click Command1(0)"),
                ElementsAre("LoginDialog1 click Command1(0)",
                            R"(App.OpenCompany(&"C:\Data\Clearwater.smc", "", &"clerk", &"pw"))",
                            R"(App.company(&"KEY"))", "LoginDialog1.Unload", R"(App.company(&"KEY"))",
                            "MainWindow.ShowModal", "MainWindow closed by its close box"));
    EXPECT_EQ(platform_.main_window.shown_count(), 1);
}

TEST_F(LoginControllerTest, RefusedCredentialsKeepTheDialogUpWithThePasswordEmptied) {
    // The second OpenCompany is refused too, so the retry with the right password is the third
    // call.
    host_.application->On(u"OpenCompany", 2).Fails(kLoginRequired, u"Invalid password");
    platform_.login_dialogs.ExpectDialog()
        .TypeUserName(u"clerk")
        .TypePassword(u"wrong")
        .ClickOk()
        .Do([](FakeLoginDialog& dialog) {
            // Checked right after the refusal: the same dialog is still up, keeps the user name,
            // and has its password cleared for retyping.
            EXPECT_TRUE(dialog.IsDisplayed());
            EXPECT_EQ(dialog.UserNameText(), u"clerk");
            EXPECT_EQ(dialog.PasswordText(), u"");
        })
        .TypePassword(u"right")
        .ClickOk();
    EXPECT_EQ(RunProgram(), std::nullopt);
    // Both attempts used one dialog; no second dialog was created.
    EXPECT_EQ(platform_.login_dialogs.created_count(), 1);
    const auto open = platform_.journal().Calls(u"App", u"OpenCompany");
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[2].arguments.at(2).value, Value(u"clerk"));
    EXPECT_EQ(open[2].arguments.at(3).value, Value(u"right"));
    // The refusal's own description is shown once, in an OK box titled Login.
    ASSERT_EQ(platform_.boxes.shown().size(), 1u);
    const fakes::ShownBox& box = platform_.boxes.shown().front();
    EXPECT_EQ(box.text, u"Invalid password");
    EXPECT_EQ(box.title, u"Login");
    EXPECT_EQ(box.buttons, Buttons::kOk);
    EXPECT_EQ(platform_.main_window.shown_count(), 1);
}

TEST_F(LoginControllerTest, RefusedCredentialsThenCloseBoxEnds) {
    host_.application->On(u"OpenCompany", 2).Fails(kLoginRequired, u"Invalid password");
    platform_.login_dialogs.ExpectDialog()
        .TypeUserName(u"clerk")
        .TypePassword(u"wrong")
        .ClickOk()
        .RequestClose();
    EXPECT_EQ(RunProgram(), 0);
    // Only the refused retry's OpenCompany and its company call follow the first attempt; closing
    // then ends with 0 and no main window.
    EXPECT_THAT(LaterHostCalls(), ElementsAre("OpenCompany", "company"));
    EXPECT_FALSE(program_.globals().app_object);
    EXPECT_EQ(platform_.main_window.shown_count(), 0);
}

}  // namespace
}  // namespace rss
