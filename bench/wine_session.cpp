// One timed run of a script through the whole RunSqlScript.exe, driven from outside as a user drives it:
// Browse, the open-file dialog, Run, the final box, OK, Close. bench/run starts it under Wine.
//
//   wine_session.exe <RunSqlScript.exe> <script> [seconds to wait for the final box, default 900]
//
// Prints "RUN <milliseconds from the Run click to the final box> EXIT <exit code of the program>" and
// then the box's text; exits with 0 when the session went through and the program ended.
#include <windows.h>

#include <chrono>
#include <cwchar>
#include <string>

#include "output.h"
#include "user_session.h"

namespace {

void RunSession(const std::wstring& program, const std::wstring& script, std::chrono::seconds box_timeout) {
    // Started in the script's folder, so that the open-file dialog opens there.
    drive::UserSession session(program, script.substr(0, script.find_last_of(L'\\')));
    session.Browse(script);
    // The time a user waits: from the click to the box that ends the run. The box is looked for every
    // 20 ms, well below the runs' seconds.
    const auto clicked = std::chrono::steady_clock::now();
    session.PressRun();
    const drive::MessageBoxContent box = session.WaitForBox(drive::kProgramTitle, box_timeout);
    const auto shown = std::chrono::steady_clock::now();
    session.Ok(box);
    const DWORD code = session.Close();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(shown - clicked).count();
    drive::Say(L"RUN " + std::to_wstring(milliseconds) + L" EXIT " + std::to_wstring(code));
    drive::Say(box.text);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 && argc != 4) {
        drive::Say(
            L"usage: wine_session.exe <RunSqlScript.exe> <script> [seconds to wait for the final box]");
        return 2;
    }
    const long seconds = argc == 4 ? std::wcstol(argv[3], nullptr, 10) : 900;
    return drive::ReportSession(
        [&] { RunSession(argv[1], argv[2], std::chrono::seconds(seconds > 0 ? seconds : 900)); });
}
