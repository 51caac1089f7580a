// One timed run of a script through the whole RunSqlScript.exe, driven from outside as a user drives it:
// Browse, the open-file dialog, Run, the final box, OK, Close. bench/run starts it under Wine.
//
//   wine_session.exe <RunSqlScript.exe> <script> [seconds to wait for the final box, default 900]
//
// Prints "RUN <milliseconds from the Run click to the final box> EXIT <exit code of the program>" and
// then the box's text; exits with 0 when the session went through and the program ended.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>

#include "desktop_driver.h"
#include "session_output.h"
#include "windows/unique_handle.h"

namespace {

using namespace std::chrono_literals;

int RunSession(const std::wstring& program, const std::wstring& script, std::chrono::seconds box_timeout) {
    std::wstring command_line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Started in the script's folder, so that the open-file dialog opens there.
    const std::wstring folder = script.substr(0, script.find_last_of(L'\\'));
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &started)) {
        e2e::Say(L"FAILED: RunSqlScript.exe could not be started");
        return 1;
    }
    const rss::win::UniqueHandle thread(started.hThread);
    const rss::win::UniqueHandle process(started.hProcess);
    const e2e::ProgramGuard guard(process.Get());
    const DWORD process_id = started.dwProcessId;

    HWND main = e2e::WaitForTopWindow(process_id, L"RunSqlScriptForm1", L"Run SQL Script", 60s);
    if (main == nullptr) {
        return e2e::FailSession(L"the main window did not appear", process_id);
    }
    HWND browse = e2e::ChildByText(main, L"Browse");
    HWND run = e2e::ChildByText(main, L"Run");
    HWND close = e2e::ChildByText(main, L"Close");
    if (browse == nullptr || run == nullptr || close == nullptr) {
        return e2e::FailSession(L"the main window lacks Browse, Run or Close", process_id);
    }

    e2e::Click(browse);
    HWND dialog = e2e::WaitForTopWindow(process_id, L"#32770", nullptr);
    if (dialog == nullptr) {
        return e2e::FailSession(L"the open-file dialog did not appear", process_id);
    }
    e2e::PickFile(dialog, script);
    if (!e2e::WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); })) {
        return e2e::FailSession(L"the open-file dialog did not close", process_id);
    }
    const auto shows_path = [&] {
        for (HWND child : e2e::Children(main)) {
            const std::wstring text = e2e::WindowText(child);
            if (CompareStringOrdinal(text.c_str(), static_cast<int>(text.size()), script.c_str(),
                                     static_cast<int>(script.size()), TRUE) == CSTR_EQUAL) {
                return true;
            }
        }
        return false;
    };
    if (!e2e::WaitUntil(shows_path)) {
        return e2e::FailSession(L"the main window does not show the chosen path", process_id);
    }

    // The time a user waits: from the click to the box that ends the run. The box is looked for every
    // 20 ms, well below the runs' seconds.
    const auto clicked = std::chrono::steady_clock::now();
    e2e::Click(run);
    HWND box = e2e::WaitForTopWindow(process_id, L"#32770", L"Run SQL Script", box_timeout);
    const auto shown = std::chrono::steady_clock::now();
    if (box == nullptr) {
        return e2e::FailSession(L"no box came after Run", process_id);
    }
    const e2e::MessageBoxContent content = e2e::ReadMessageBox(box);
    e2e::Answer(box, IDOK);
    if (!e2e::WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); })) {
        return e2e::FailSession(L"the box did not close", process_id);
    }
    e2e::Click(close);
    if (WaitForSingleObject(process.Get(), 60000) != WAIT_OBJECT_0) {
        return e2e::FailSession(L"RunSqlScript.exe did not end after Close", process_id);
    }
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(shown - clicked).count();
    e2e::Say(L"RUN " + std::to_wstring(milliseconds) + L" EXIT " + std::to_wstring(code));
    e2e::Say(content.text);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 && argc != 4) {
        e2e::Say(L"usage: wine_session.exe <RunSqlScript.exe> <script> [seconds to wait for the final box]");
        return 2;
    }
    const long seconds = argc == 4 ? std::wcstol(argv[3], nullptr, 10) : 900;
    return RunSession(argv[1], argv[2], std::chrono::seconds(seconds > 0 ? seconds : 900));
}
