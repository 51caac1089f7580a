#pragma once

#include <memory>

#include "app/command_line.h"
#include "app/console_boxes.h"
#include "app/exit_code.h"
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
    // A script named on the command line is put in the main window's label at once; /run runs it.
    explicit Program(Platform& platform, CommandLine command_line = {});

    // Runs Main and returns the exit code; whatever Main lets through shows its box and ends the
    // program from here (GuardEdge).
    int Run();

    void Main();
    bool ConnectCompany(Text& user_name, Text& password);
    // The attempt started by the login dialog's OK; true when the host asked for a login again.
    bool ConnectCompanyFromLogin(Text& user_name, Text& password);

    // The Run command, or /run: runs the script at `script_path`; with /run its outcome gives the
    // program's exit code.
    void RunTheScript(const Text& script_path, const RunPlatform& run_platform);
    // Close: the host closes the company, its objects are released and the program ends.
    [[noreturn]] void CloseCompanyAndEnd();

    // Releases the host objects, closes every window and ends the process: with 0, or with /run with
    // the exit code of how far it got.
    [[noreturn]] void ExplicitEnd();
    // The box of a failure that no routine caught, then the end: with 1, or with /run with the exit code
    // of how far it got (a run that it ended part way counts as stopped).
    [[noreturn]] void EndOnUncaughtFailure(const Failure& failure);

    Globals& globals() { return globals_; }
    const CommandLine& command_line() const { return command_line_; }
    Platform& platform() { return platform_; }
    // The boxes that the program shows: with /quiet, lines on the console.
    MessageBoxes& boxes();
    // The login dialog on display; only valid while one is.
    LoginDialogView& login_dialog() { return *login_dialog_; }

private:
    // With /?, or a command line that is wrong, tells how to call the program (and what is wrong) and
    // ends it.
    void CheckCommandLine();
    void FindCompanyFile();
    // /quiet: the run with no window, then Close.
    [[noreturn]] void RunQuietly();
    [[noreturn]] void End(int exit_code);
    [[noreturn]] void End(ExitCode exit_code) { End(static_cast<int>(exit_code)); }
    // The host refused to open the company: a login, the administrator's sign-out, or the end.
    void HandleOpenFailure(ResumeNext& on_error);

    Platform& platform_;
    CommandLine command_line_;
    ConsoleBoxes console_boxes_;
    // With /run, the end's exit code: the company not opened until the run begins, then a stop until it
    // comes out.
    ExitCode unattended_exit_code_ = ExitCode::kCompanyNotOpened;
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
