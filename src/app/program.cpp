/*
 * Drives the program from start to end. Run guards Main, which checks the command line, finds the
 * company file, creates and begins the host application, opens the company, then either runs
 * quietly or shows the main window modally. Every way out passes through End, which releases the
 * host objects before the platform ends the process. With /run the exit code comes from
 * unattended_exit_code_: it starts as company-not-opened, RunTheScript sets it, and ExplicitEnd
 * and EndOnUncaughtFailure read it. With /quiet every box goes to the console through boxes().
 */
#include "app/program.h"

#include <cstdio>

#include "app/edge_guard.h"
#include "app/windowless.h"
#include "host/host_application.h"

namespace rss {

namespace {
constexpr TextView kNoCompanyText = u"Please run Stockmere before running this utility";
constexpr TextView kNoCompanyTitle = u"SM Utility";
// The unsigned registry constant is reinterpreted as a signed 32-bit value, because the reader
// takes its hive as an int32 by reference.
constexpr std::int32_t kHkeyCurrentUser = static_cast<std::int32_t>(0x80000001U);
}  // namespace

Program::Program(Platform& platform, CommandLine command_line)
    : platform_(platform),
      command_line_(std::move(command_line)),
      console_boxes_(platform.console),
      main_window_controller_(*this),
      login_controller_(*this) {}

int Program::Run() {
    GuardEdge(*this, [this] { Main(); });
    // Main returns only when the main window closes without ending the program; every end leaves
    // through End.
    return 0;
}

MessageBoxes& Program::boxes() {
    return command_line_.quiet ? console_boxes_ : platform_.boxes;
}

void Program::Main() {
    CheckCommandLine();
    FindCompanyFile();
    if (globals_.company_file_path.empty()) {
        boxes().Show(kNoCompanyText, kNoCompanyTitle, Buttons::kOk, Icon::kInformation);
        // ExplicitEnd never returns, so the host is never created without a company path.
        ExplicitEnd();
    }
    globals_.app_object = host::CreateApplication(platform_.objects);
    host::BeginApplication(globals_.app_object);
    Text user_name;
    Text password;
    // ConnectCompany either returns true or ends the program itself.
    if (ConnectCompany(user_name, password)) {
        if (command_line_.quiet) {
            // RunQuietly never returns, so the main window appears only without /quiet.
            RunQuietly();
        }
        platform_.main_window.ShowModal(main_window_controller_);
    }
}

void Program::CheckCommandLine() {
    if (command_line_.usage) {
        boxes().Show(kCommandLineUsage, kApplicationTitle, Buttons::kOk, Icon::kInformation);
        End(0);
    }
    if (!command_line_.error.empty()) {
        boxes().Show(command_line_.error + u"\r\n\r\n" + Text(kCommandLineUsage), kApplicationTitle,
                     Buttons::kOk, Icon::kCritical);
        End(ExitCode::kCommandLineWrong);
    }
}

void Program::FindCompanyFile() {
    // A company named on the command line is opened in place of the one the host used last, whose
    // setting stays as it is.
    if (!command_line_.company_file_path.empty()) {
        globals_.company_file_path = command_line_.company_file_path;
        return;
    }
    // All four arguments go by reference; the reader writes the path into the globals, and an
    // empty result ends Main with the no-company box.
    const ObjectRef registry_reader = platform_.objects.CreateRegistryReader();
    std::int32_t hive = kHkeyCurrentUser;
    Text key = u"Software\\Ferncastle";
    Text value_name = u"LastCompanyFile";
    registry_reader.Call(u"ReadRegistryString",
                         {Argument::ByRef(hive), Argument::ByRef(key), Argument::ByRef(value_name),
                          Argument::ByRef(globals_.company_file_path)});
}

void Program::RunTheScript(const Text& script_path, const RunPlatform& run_platform) {
    // A failure that no routine catches ends the run part way, as a stop does.
    unattended_exit_code_ = ExitCode::kStopped;
    unattended_exit_code_ =
        ExitCodeOf(RunScript(script_path, globals_.company_object, run_platform, command_line_.variables));
}

void Program::RunQuietly() {
    Windowless none;
    // Windowless stands in for the screen, and the boxes print on the console.
    RunTheScript(command_line_.script_path,
                 {console_boxes_, none.pointer, platform_.files, none.main_window, none.progress_window,
                  none.progress_thread, platform_.events, platform_.clock});
    CloseCompanyAndEnd();
}

void Program::CloseCompanyAndEnd() {
    // The host closes the company before the references to its objects are dropped.
    host::CloseCompany(globals_.app_object);
    globals_.company_object.Reset();
    globals_.app_object.Reset();
    ExplicitEnd();
}

void Program::ExplicitEnd() {
    End(command_line_.run ? static_cast<int>(unattended_exit_code_) : 0);
}

void Program::EndOnUncaughtFailure(const Failure& failure) {
    boxes().Show(UncaughtFailureText(failure), kApplicationTitle, Buttons::kOk, Icon::kCritical);
    End(command_line_.run ? static_cast<int>(unattended_exit_code_) : 1);
}

void Program::End(int exit_code) {
    // The objects are released before the platform ends the process.
    globals_.company_object.Reset();
    globals_.app_object.Reset();
    platform_.end.EndProgram(exit_code);
}

Text UncaughtFailureText(const Failure& failure) {
    const std::uint32_t number = failure.number();
    char digits[32];
    // With the high bit set, 0x80004005 prints as "-2147467259 (80004005)"; 91 prints as "91".
    if ((number & 0x80000000U) != 0) {
        std::snprintf(digits, sizeof digits, "%d (%08X)", static_cast<int>(static_cast<std::int32_t>(number)),
                      static_cast<unsigned>(number));
    } else {
        std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(number));
    }
    Text text = u"Run-time error '";
    // snprintf produced ASCII digits, so each one widens to a char16_t.
    for (const char* c = digits; *c != '\0'; ++c) {
        text += static_cast<char16_t>(*c);
    }
    text += u"':\r\n\r\n";
    text += failure.description();
    return text;
}

}  // namespace rss
