// The company's database locked by another process while a script runs, seen from outside: starts
// RunSqlScript.exe and picks the script, then takes an exclusive lock on the database through ODBC,
// presses Run and waits for the final box, and only then lets the lock go, presses OK and Close.
// The fault checks prepare the world, run it under Wine and check the log.
//
//   database_locked.exe <RunSqlScript.exe> <script> <ODBC connection string of the database>
//
// Prints "FINAL <title> | <text with line breaks as \n>" and "EXIT <exit code>"; exits with 0 when every
// step could be driven.
#include <windows.h>

#include <optional>
#include <string>

#include "common/odbc.h"
#include "output.h"
#include "user_session.h"

namespace {

using namespace std::chrono_literals;

void RunSession(const std::wstring& program, const std::wstring& script, const std::wstring& database) {
    drive::UserSession session(program, script.substr(0, script.find_last_of(L'\\')));
    session.Browse(script);
    // The company is open by now; the lock holds from before Run until the run has ended, and is let go
    // before Close, whose CloseCompany writes to the database too.
    std::optional<standin::OdbcConnection> holder;
    try {
        holder.emplace(standin::OdbcConnection::Connect(database));
        holder->Execute(L"BEGIN EXCLUSIVE");
    } catch (const standin::OdbcFailure& failure) {
        throw drive::SessionError(L"the database could not be locked: " + failure.Message(),
                                  session.DescribeWindows());
    }
    const drive::MessageBoxContent box = session.Run(600s);
    drive::Say(L"FINAL " + box.title + L" | " + drive::OneLine(box.text));
    try {
        holder->Execute(L"ROLLBACK");
    } catch (const standin::OdbcFailure& failure) {
        throw drive::SessionError(L"the lock could not be let go: " + failure.Message(),
                                  session.DescribeWindows());
    }
    holder.reset();
    session.Ok(box);
    drive::Say(L"EXIT " + std::to_wstring(session.Close()));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        drive::Say(
            L"usage: database_locked.exe <RunSqlScript.exe> <script> <ODBC connection string of the "
            L"database>");
        return 2;
    }
    return drive::ReportSession([&] { RunSession(argv[1], argv[2], argv[3]); });
}
