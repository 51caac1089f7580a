#pragma once

#include <memory>

#include "app/globals.h"
#include "app/login_controller.h"
#include "app/main_window_controller.h"
#include "automation/failure.h"
#include "automation/resume_next.h"
#include "platform/platform.h"
#include "script/script_variables.h"

namespace rss {

inline constexpr TextView kApplicationTitle = u"Run SQL Script";

// The program: start-up, company opening and the ends.
class Program {
public:
    // `script_path` is a script named on the command line, put in the main window's label at once;
    // `script_variables`, the variables given there for scripts in sqlcmd mode, go to every run.
    explicit Program(Platform& platform, Text script_path = {}, ScriptVariables script_variables = {});

    // Runs Main and returns the exit code; whatever Main lets through shows its box and ends the
    // program from here (GuardEdge).
    int Run();

    void Main();
    bool ConnectCompany(Text& user_name, Text& password);
    // The attempt started by the login dialog's OK; true when the host asked for a login again.
    bool ConnectCompanyFromLogin(Text& user_name, Text& password);

    // Releases the host objects, closes every window and ends the process.
    [[noreturn]] void ExplicitEnd();
    // The box of a failure that no routine caught, then the end with a non-zero exit code.
    [[noreturn]] void EndOnUncaughtFailure(const Failure& failure);

    Globals& globals() { return globals_; }
    const Text& script_path_from_command_line() const { return script_path_; }
    const ScriptVariables& script_variables() const { return script_variables_; }
    Platform& platform() { return platform_; }
    // The login dialog on display; only valid while one is.
    LoginDialogView& login_dialog() { return *login_dialog_; }

private:
    [[noreturn]] void End(int exit_code);
    // The host refused to open the company: a login, the administrator's sign-out, or the end.
    void HandleOpenFailure(ResumeNext& on_error);

    Platform& platform_;
    Text script_path_;
    ScriptVariables script_variables_;
    Globals globals_;
    MainWindowController main_window_controller_;
    LoginController login_controller_;
    // frmLogin: at most one, created by a display when absent and dropped after it.
    std::unique_ptr<LoginDialogView> login_dialog_;
    bool login_refused_again_ = false;
};

// "Run-time error '<number>':", a blank line, the description. Numbers with the high bit set show
// as signed decimal with their hexadecimal form beside.
Text UncaughtFailureText(const Failure& failure);

}  // namespace rss
