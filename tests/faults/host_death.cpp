// The host's server dying in the middle of a run, seen from outside as a user would see it: starts
// RunSqlScript.exe, picks the script, presses Run, and once the stand-ins' journal shows some Executes
// terminates the host's server process; then waits for the final box, presses OK, and presses Close.
// bench/host-death prepares the world, runs it under Wine and checks what it reports and the log.
//
//   host_death.exe <RunSqlScript.exe> <script> <journal> <Executes before the kill>
//
// Prints one line per thing seen:
//   KILLED <Executes journaled at the kill> <host process id>
//   FINAL <title> | <text with line breaks as \n>       the box that ends the run
//   RUNNING <0 or 1>                                     the program, once that box is dismissed
//   CLOSE <title> | <text>                               the box after Close, or "CLOSE none"
//   EXIT <exit code>
// Exits with 0 when every step could be driven.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <thread>

#include "desktop_driver.h"
#include "session_output.h"
#include "windows/unique_handle.h"

namespace {

using namespace std::chrono_literals;

// The journal's Executes so far; the stand-ins open and close the file for every line.
int JournaledExecutes(const std::wstring& journal) {
    const rss::win::UniqueFileHandle file(
        CreateFileW(journal.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        return 0;
    }
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    int count = 0;
    for (std::size_t at = bytes.find(" Execute method"); at != std::string::npos;
         at = bytes.find(" Execute method", at + 1)) {
        ++count;
    }
    return count;
}

DWORD HostProcessId() {
    wchar_t text[32] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\RunSqlScriptStandIn", L"HostProcessId", RRF_RT_REG_SZ,
                     nullptr, text, &size) != ERROR_SUCCESS) {
        return 0;
    }
    return static_cast<DWORD>(std::wcstoul(text, nullptr, 10));
}

bool IsMessageBoxWindow(HWND window) {
    return e2e::ClassName(window) == L"#32770" && e2e::ChildById(window, 0xFFFF) != nullptr;
}

HWND WaitForMessageBox(DWORD process_id, std::chrono::milliseconds timeout) {
    HWND found = nullptr;
    e2e::WaitUntil(
        [&] {
            for (HWND window : e2e::TopWindows(process_id, L"#32770")) {
                if (IsMessageBoxWindow(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

int Run(const std::wstring& program, const std::wstring& script, const std::wstring& journal, int executes) {
    std::wstring command_line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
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

    e2e::Click(run);
    if (!e2e::WaitUntil([&] { return JournaledExecutes(journal) >= executes; }, 120s)) {
        return e2e::FailSession(L"the journal did not show the Executes", process_id);
    }
    const DWORD host_id = HostProcessId();
    const rss::win::UniqueHandle host(
        host_id != 0 ? OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, host_id) : nullptr);
    if (host.Get() == nullptr || !TerminateProcess(host.Get(), 1)) {
        return e2e::FailSession(L"the host's server process could not be terminated", process_id);
    }
    WaitForSingleObject(host.Get(), 10000);
    e2e::Say(L"KILLED " + std::to_wstring(JournaledExecutes(journal)) + L" " + std::to_wstring(host_id));

    HWND box = WaitForMessageBox(process_id, 300s);
    if (box == nullptr) {
        return e2e::FailSession(L"no box came after the host died", process_id);
    }
    const e2e::MessageBoxContent final_box = e2e::ReadMessageBox(box);
    e2e::Say(L"FINAL " + final_box.title + L" | " + e2e::OneLine(final_box.text));
    e2e::Answer(box, IDOK);
    e2e::WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); });
    std::this_thread::sleep_for(500ms);
    const bool running = WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT;
    e2e::Say(L"RUNNING " + std::wstring(running ? L"1" : L"0"));
    if (!running) {
        DWORD code = 0;
        GetExitCodeProcess(process.Get(), &code);
        e2e::Say(L"EXIT " + std::to_wstring(code));
        return 0;
    }

    e2e::Click(close);
    HWND close_box = WaitForMessageBox(process_id, 60s);
    if (close_box != nullptr) {
        const e2e::MessageBoxContent content = e2e::ReadMessageBox(close_box);
        e2e::Say(L"CLOSE " + content.title + L" | " + e2e::OneLine(content.text));
        e2e::Answer(close_box, IDOK);
    } else {
        e2e::Say(L"CLOSE none");
    }
    if (WaitForSingleObject(process.Get(), 60000) != WAIT_OBJECT_0) {
        return e2e::FailSession(L"RunSqlScript.exe did not end after Close", process_id);
    }
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    e2e::Say(L"EXIT " + std::to_wstring(code));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        e2e::Say(L"usage: host_death.exe <RunSqlScript.exe> <script> <journal> <Executes before the kill>");
        return 2;
    }
    return Run(argv[1], argv[2], argv[3], static_cast<int>(std::wcstol(argv[4], nullptr, 10)));
}
