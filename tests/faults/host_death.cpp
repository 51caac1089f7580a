// The host's server dying in the middle of a run, seen from outside as a user would see it: starts
// RunSqlScript.exe, picks the script, presses Run, and once the stand-ins' journal shows some Executes
// terminates the host's server process; then waits for the final box, presses OK, and presses Close.
// The fault checks prepare the world, run it under Wine and check what it reports and the log.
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

#include <cwchar>
#include <optional>
#include <string>
#include <thread>

#include "output.h"
#include "standin_world.h"
#include "user_session.h"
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

// Any message box, whatever its title.
std::optional<drive::MessageBoxContent> NextBox(drive::UserSession& session,
                                                std::chrono::milliseconds timeout) {
    HWND box = session.WaitForWindow(drive::IsMessageBox, timeout);
    return box != nullptr ? std::optional(drive::ReadMessageBox(box)) : std::nullopt;
}

void RunSession(const std::wstring& program,
                const std::wstring& script,
                const std::wstring& journal,
                int executes) {
    drive::UserSession session(program, script.substr(0, script.find_last_of(L'\\')));
    session.Browse(script);
    session.PressRun();
    if (!drive::WaitUntil([&] { return JournaledExecutes(journal) >= executes; }, 120s)) {
        throw drive::SessionError(L"the journal did not show the Executes", session.DescribeWindows());
    }
    const DWORD host_id = drive::HostServerProcessId();
    const rss::win::UniqueHandle host(
        host_id != 0 ? OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, host_id) : nullptr);
    if (host.Get() == nullptr || !TerminateProcess(host.Get(), 1)) {
        throw drive::SessionError(L"the host's server process could not be terminated",
                                  session.DescribeWindows());
    }
    WaitForSingleObject(host.Get(), 10000);
    drive::Say(L"KILLED " + std::to_wstring(JournaledExecutes(journal)) + L" " + std::to_wstring(host_id));

    const std::optional<drive::MessageBoxContent> final_box = NextBox(session, 300s);
    if (!final_box) {
        throw drive::SessionError(L"no box came after the host died", session.DescribeWindows());
    }
    drive::Say(L"FINAL " + final_box->title + L" | " + drive::OneLine(final_box->text));
    session.Ok(*final_box);
    std::this_thread::sleep_for(500ms);
    const bool running = session.IsRunning();
    drive::Say(L"RUNNING " + std::wstring(running ? L"1" : L"0"));
    if (running) {
        session.PressClose();
        if (const std::optional<drive::MessageBoxContent> close_box = NextBox(session, 60s)) {
            drive::Say(L"CLOSE " + close_box->title + L" | " + drive::OneLine(close_box->text));
            drive::Answer(close_box->window, IDOK);
        } else {
            drive::Say(L"CLOSE none");
        }
    }
    const std::optional<DWORD> code = session.WaitForExit(60s);
    if (!code) {
        throw drive::SessionError(L"RunSqlScript.exe did not end after Close", session.DescribeWindows());
    }
    drive::Say(L"EXIT " + std::to_wstring(*code));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        drive::Say(L"usage: host_death.exe <RunSqlScript.exe> <script> <journal> <Executes before the kill>");
        return 2;
    }
    return drive::ReportSession(
        [&] { RunSession(argv[1], argv[2], argv[3], static_cast<int>(std::wcstol(argv[4], nullptr, 10))); });
}
