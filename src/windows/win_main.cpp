// The program's entry: puts the Windows pieces together and runs the portable program over them.
#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <string>
#include <utility>

#include "app/program.h"
#include "automation/failure.h"
#include "platform/platform.h"
#include "windows/com_apartment.h"
#include "windows/command_line.h"
#include "windows/console.h"
#include "windows/event_pump.h"
#include "windows/file_system.h"
#include "windows/login_dialog.h"
#include "windows/main_window.h"
#include "windows/message_boxes.h"
#include "windows/mouse_pointer.h"
#include "windows/object_factory.h"
#include "windows/open_file_dialog.h"
#include "windows/program_end.h"
#include "windows/progress_thread.h"
#include "windows/progress_window.h"
#include "windows/steady_clock.h"
#include "windows/wide_text.h"

namespace {

// The last resort for an exception outside the program's own edge (Program::Run), such as a failure
// of the platform's start: the program's text for it in an error box, or with /quiet on the console,
// with no program to end yet. Must not throw, making the text included: it runs at the edge of wWinMain.
void ShowFatalError(const std::exception_ptr& error, bool quiet) noexcept {
    try {
        const rss::Text text = rss::UncaughtFailureText(rss::FailureFromException(error));
        if (quiet) {
            rss::win::Console().WriteLine(rss::OnOneLine(text));
            return;
        }
        const std::wstring wide_text = rss::win::ToWide(text);
        const std::wstring title = rss::win::ToWide(rss::kApplicationTitle);
        MessageBoxW(nullptr, wide_text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    } catch (...) {
        if (!quiet) {
            MessageBoxW(nullptr, L"Out of memory", nullptr, MB_OK | MB_ICONERROR);
        }
    }
}

int RunProgram(HINSTANCE instance, rss::CommandLine command_line) {
    // First made and last released: every COM object below lives inside this apartment.
    const rss::win::ComApartment apartment;

    INITCOMMONCONTROLSEX common_controls{};
    common_controls.dwSize = sizeof common_controls;
    common_controls.dwICC = ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&common_controls);

    rss::win::MessageBoxes boxes;
    rss::win::MousePointer pointer;
    rss::win::FileSystem files;
    rss::win::ObjectFactory objects;
    rss::win::OpenFileDialog picker;
    rss::win::MainWindow main_window(instance);
    rss::win::LoginDialogs login_dialogs(instance);
    rss::win::ProgramEnd end;
    const auto main_window_handle = [&main_window] { return main_window.window(); };
    rss::win::ProgressWindow progress_window(instance, main_window_handle);
    rss::win::ProgressThread progress_thread(progress_window, main_window_handle);
    rss::win::EventPump events;
    rss::win::SteadyClock clock;
    rss::win::Console console;
    rss::Platform platform{boxes,       pointer,       files,  objects,         picker,
                           main_window, login_dialogs, end,    progress_window, progress_thread,
                           events,      clock,         console};

    rss::Program program(platform, std::move(command_line));
    return program.Run();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    bool quiet = false;
    bool run = false;
    try {
        rss::CommandLine command_line = rss::win::ReadCommandLine(GetCommandLineW());
        quiet = command_line.quiet;
        run = command_line.run;
        return RunProgram(instance, std::move(command_line));
    } catch (...) {
        ShowFatalError(std::current_exception(), quiet);
    }
    // With /run a program that could not start could not open the company either.
    return run ? static_cast<int>(rss::ExitCode::kCompanyNotOpened) : 1;
}
