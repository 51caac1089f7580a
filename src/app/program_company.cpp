/*
 * Opens the company and recovers from refusals. ConnectCompany asks the host to open the file. On
 * a failure, HandleOpenFailure chooses one of three paths: a login dialog whose OK calls back into
 * ConnectCompany, signing the administrator out and trying again, or a box followed by the end.
 * login_refused_again_ carries a retry's refusal back to the dialog's OK.
 */
#include "app/program.h"
#include "app/sign_out_admin.h"
#include "automation/resume_next.h"
#include "host/host_application.h"

namespace rss {

namespace {
constexpr TextView kAdminQuestion =
    u"The admin user is currently logged in. Since the admin is the only user it must be logged out before "
    u"this "
    u"utility can be run.\r\n\r\nWould you like to log the admin out?";
constexpr TextView kAdminQuestionTitle = u"Admin Logged In";
constexpr TextView kLoginTitle = u"Login";
}  // namespace

bool Program::ConnectCompany(Text& user_name, Text& password) {
    ResumeNext on_error;
    on_error.Step([&] {
        globals_.company_key =
            host::OpenCompany(globals_.app_object, globals_.company_file_path, user_name, password).ToText();
    });
    // Once HandleOpenFailure returns, the company object is fetched by whatever key the globals
    // hold by then.
    if (on_error.number() != 0) {
        HandleOpenFailure(on_error);
    }
    on_error.Step([&] {
        globals_.company_object = ObjectRef::From(host::Company(globals_.app_object, globals_.company_key));
    });
    return true;
}

bool Program::ConnectCompanyFromLogin(Text& user_name, Text& password) {
    // Cleared first, so only a refusal during this attempt is reported.
    login_refused_again_ = false;
    ConnectCompany(user_name, password);
    return login_refused_again_;
}

void Program::HandleOpenFailure(ResumeNext& on_error) {
    // With /quiet nobody can log in or answer for the administrator: every refusal is told as any other
    // and ends the program with nothing changed.
    const bool someone_answers = !command_line_.quiet;
    if (someone_answers && on_error.number() == host::kErrLoginRequired) {
        // A displayed dialog means this attempt came from its OK.
        if (login_dialog_ && login_dialog_->IsDisplayed()) {
            // The credentials typed were refused: the dialog that is up stays for another try.
            on_error.Step([&] {
                platform_.boxes.Show(on_error.description(), kLoginTitle, Buttons::kOk, Icon::kWarning);
                login_dialog_->ClearPasswordForRetry();
            });
            login_refused_again_ = true;
            return;
        }
        on_error.Step([&] {
            if (!login_dialog_) {
                login_dialog_ = platform_.login_dialogs.CreateLoginDialog();
            }
            login_dialog_->ShowModal(login_controller_);
        });
        // The dialog is dropped once its modal loop returns, so the next login request creates a
        // new one.
        login_dialog_.reset();
        return;
    }
    if (someone_answers && on_error.number() == host::kErrAdminLoggedIn) {
        // If the box fails, the answer stays No and the program ends.
        Answer answer = Answer::kNo;
        on_error.Step([&] {
            answer =
                platform_.boxes.Show(kAdminQuestion, kAdminQuestionTitle, Buttons::kYesNo, Icon::kQuestion);
        });
        if (answer != Answer::kYes) {
            ExplicitEnd();
        }
        SignOutAdmin(globals_.app_object, platform_.objects);
        Text no_user_name;
        Text no_password;
        // The second attempt goes through HandleOpenFailure again if it is refused.
        ConnectCompany(no_user_name, no_password);
        return;
    }
    on_error.Step(
        [&] { boxes().Show(on_error.description(), kApplicationTitle, Buttons::kOk, Icon::kNone); });
    ExplicitEnd();
}

}  // namespace rss
