/*
 * Handles the login dialog's buttons: OK retries opening the company with the typed credentials,
 * and Cancel releases the host and ends the program.
 */
#include "app/login_controller.h"

#include <algorithm>

#include "app/edge_guard.h"
#include "app/program.h"

namespace rss {

void LoginController::OnCommand1Click(std::int16_t index) {
    GuardEdge(program_, [&] {
        if (index == kOk) {
            Ok();
        } else {
            Cancel();
        }
    });
}

void LoginController::OnCloseRequest() {
    GuardEdge(program_, [&] { Cancel(); });
}

void LoginController::Ok() {
    LoginDialogView& dialog = program_.login_dialog();
    Text user_name = dialog.UserNameText();
    Text password = dialog.PasswordText();
    const bool refused_again = program_.ConnectCompanyFromLogin(user_name, password);
    // The local copy of the password is zeroed once the attempt is over.
    std::fill(password.begin(), password.end(), u'\0');
    // Refused again: the dialog stays up, its password box emptied, for another try.
    if (!refused_again) {
        dialog.Unload();
    }
}

void LoginController::Cancel() {
    program_.globals().app_object.Reset();
    program_.ExplicitEnd();
}

}  // namespace rss
