// The program's entry: puts the Windows pieces together and runs the portable program over them.
#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <string>

#include "app/program.h"
#include "automation/failure.h"
#include "platform/platform.h"
#include "windows/com_apartment.h"
#include "windows/command_line.h"
#include "windows/event_pump.h"
#include "windows/file_system.h"
#include "windows/login_dialog.h"
#include "windows/main_window.h"
#include "windows/message_boxes.h"
#include "windows/mouse_pointer.h"
#include "windows/object_factory.h"
#include "windows/open_file_dialog.h"
#include "windows/program_end.h"
#include "windows/progress_window.h"
#include "windows/steady_clock.h"
#include "windows/wide_text.h"

namespace {

// The last resort for a failure outside every routine of the program, such as one of the start
// of the platform itself. Must not throw, making the text included: it runs at the edge of wWinMain.
template <class MakeText>
void ShowFatalError(MakeText make_text) noexcept {
    try {
        const std::wstring wide_text = rss::win::ToWide(make_text());
        const std::wstring title = rss::win::ToWide(rss::kApplicationTitle);
        MessageBoxW(nullptr, wide_text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    } catch (...) {
        MessageBoxW(nullptr, L"Out of memory", nullptr, MB_OK | MB_ICONERROR);
    }
}

int RunProgram(HINSTANCE instance) {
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
    rss::win::ProgressWindow progress_window(instance, [&main_window] { return main_window.window(); });
    rss::win::EventPump events(progress_window);
    rss::win::SteadyClock clock;
    rss::Platform platform{boxes,         pointer, files,           objects, picker, main_window,
                           login_dialogs, end,     progress_window, events,  clock};

    rss::Program program(platform, rss::win::ScriptPathFromCommandLine(GetCommandLineW()));
    return program.Run();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    try {
        return RunProgram(instance);
    } catch (const rss::Failure& failure) {
        ShowFatalError([&] { return rss::UncaughtFailureText(failure); });
    } catch (const std::exception& error) {
        ShowFatalError([&] { return rss::FromUtf8(error.what()); });
    } catch (...) {
        ShowFatalError([] { return rss::Text(u"Unexpected error"); });
    }
    return 1;
}
