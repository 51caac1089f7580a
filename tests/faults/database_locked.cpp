// The company's database locked by another process while a script runs, seen from outside: starts
// RunSqlScript.exe and picks the script, then takes an exclusive lock on the database through ODBC,
// presses Run and waits for the final box, and only then lets the lock go, presses OK and Close.
// bench/faults prepares the world, runs it under Wine and checks the log.
//
//   database_locked.exe <RunSqlScript.exe> <script> <ODBC connection string of the database>
//
// Prints "FINAL <title> | <text with line breaks as \n>" and "EXIT <exit code>"; exits with 0 when every
// step could be driven.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "common/odbc.h"
#include "desktop_driver.h"
#include "session_output.h"
#include "windows/unique_handle.h"

namespace {

using namespace std::chrono_literals;

int Run(const std::wstring& program, const std::wstring& script, const std::wstring& database) {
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

    // The company is open by now; the lock holds from before Run until the run has ended, and is let go
    // before Close, whose CloseCompany writes to the database too.
    std::optional<standin::OdbcConnection> holder;
    try {
        holder.emplace(standin::OdbcConnection::Connect(database));
        holder->Execute(L"BEGIN EXCLUSIVE");
    } catch (const standin::OdbcFailure& failure) {
        return e2e::FailSession(L"the database could not be locked: " + failure.Message(), process_id);
    }
    e2e::Click(run);
    HWND box = e2e::WaitForTopWindow(process_id, L"#32770", L"Run SQL Script", 600s);
    if (box == nullptr) {
        return e2e::FailSession(L"no box came after Run", process_id);
    }
    const e2e::MessageBoxContent content = e2e::ReadMessageBox(box);
    e2e::Say(L"FINAL " + content.title + L" | " + e2e::OneLine(content.text));
    try {
        holder->Execute(L"ROLLBACK");
    } catch (const standin::OdbcFailure& failure) {
        return e2e::FailSession(L"the lock could not be let go: " + failure.Message(), process_id);
    }
    holder.reset();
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
    e2e::Say(L"EXIT " + std::to_wstring(code));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        e2e::Say(
            L"usage: database_locked.exe <RunSqlScript.exe> <script> <ODBC connection string of the "
            L"database>");
        return 2;
    }
    return Run(argv[1], argv[2], argv[3]);
}
