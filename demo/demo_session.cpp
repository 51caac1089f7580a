// One real session of RunSqlScript.exe, driven from outside as a user would drive it: Browse, the
// open-file dialog, Run, the final box; then, when a long script is given, Browse to it, Run, its
// progress window and Stop, the box; then Close. Between the steps it asks tools/demo for a screenshot.
//
//   demo_session.exe <RunSqlScript.exe> <script> <shot folder> [<long script>]
//
// Every line it prints is a step that happened, or "SHOT <name> <left> <top> <width> <height>" (screen
// pixels): it then waits until tools/demo has taken that picture and made the file <name>.done in the
// shot folder. Each step waits for the state it needs and fails, naming the step, when that does not
// come, so that no picture is taken of a window that is not there. Exits with 0 when the session went
// through and the program ended.
#include <windows.h>

#include <cwchar>
#include <string>
#include <thread>

#include "output.h"
#include "user_session.h"

namespace {

using namespace std::chrono_literals;

// A box's text keeps its line breaks; shown indented under the step that read it.
std::wstring Indented(const std::wstring& text) {
    std::wstring out = L"    ";
    for (const wchar_t c : text) {
        if (c == L'\r') {
            continue;
        }
        out += c;
        if (c == L'\n') {
            out += L"    ";
        }
    }
    return out;
}

// The progress window's control that shows the statement under way.
constexpr int kProgressStatementId = 302;

// A step whose state did not come: the session fails there, naming the step and what is on screen.
[[noreturn]] void Fail(const drive::UserSession& session,
                       const std::wstring& step,
                       const std::wstring& what) {
    throw drive::SessionError(L"step \"" + step + L"\": " + what, session.DescribeWindows());
}

bool Showing(HWND window) {
    RECT rect{};
    return IsWindow(window) && IsWindowVisible(window) && GetWindowRect(window, &rect) &&
           rect.right > rect.left && rect.bottom > rect.top;
}

// Lets the window's thread paint what it has, then waits for tools/demo to take the picture of the
// window, which must be on screen before and after.
void Shot(const drive::UserSession& session,
          const std::wstring& shot_folder,
          const std::wstring& name,
          HWND window) {
    if (!Showing(window)) {
        Fail(session, name, L"the window to photograph is not on screen");
    }
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
    std::this_thread::sleep_for(300ms);
    RECT rect{};
    GetWindowRect(window, &rect);
    drive::Say(L"SHOT " + name + L" " + std::to_wstring(rect.left) + L" " + std::to_wstring(rect.top) + L" " +
               std::to_wstring(rect.right - rect.left) + L" " + std::to_wstring(rect.bottom - rect.top));
    const std::wstring marker = shot_folder + L"\\" + name + L".done";
    if (!drive::WaitUntil([&] { return GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES; },
                          60s)) {
        Fail(session, name, L"no screenshot came");
    }
    if (!Showing(window)) {
        Fail(session, name, L"the window went while it was photographed");
    }
}

// The number in the progress window's "Statement N" or "Stopping after statement N"; 0 when none.
unsigned long StatementShown(HWND progress) {
    const std::wstring text = drive::WindowText(drive::ChildById(progress, kProgressStatementId));
    const std::size_t digits = text.find_first_of(L"0123456789");
    return digits == std::wstring::npos ? 0 : std::wcstoul(text.c_str() + digits, nullptr, 10);
}

// A long script: its progress window once some statements have run, Stop, and the box that says where.
void RunAndStop(drive::UserSession& session, const std::wstring& script, const std::wstring& shot_folder) {
    session.Browse(script);
    drive::Say(L"The main window shows the path " + script + L"; pressed Run");
    session.PressRun();
    const std::wstring progress_step = L"5-progress-window";
    const HWND progress = session.WaitForWindow(
        [](HWND window) { return drive::ClassName(window) == L"RunSqlScriptProgress" && Showing(window); });
    if (progress == nullptr) {
        Fail(session, progress_step, L"no progress window came");
    }
    // Counting: a statement past the first, and a later one shown after it.
    unsigned long first = 0;
    if (!drive::WaitUntil([&] { return (first = StatementShown(progress)) >= 2 || !IsWindow(progress); }) ||
        !IsWindow(progress)) {
        Fail(session, progress_step, L"the progress window does not show the statements counting");
    }
    if (!drive::WaitUntil([&] { return StatementShown(progress) > first || !IsWindow(progress); }) ||
        !IsWindow(progress)) {
        Fail(session, progress_step, L"the statement shown does not count on");
    }
    drive::Say(L"Progress window \"" + drive::WindowText(progress) + L"\" is shown, at statement " +
               std::to_wstring(StatementShown(progress)));
    Shot(session, shot_folder, progress_step, progress);
    const HWND stop = drive::ChildByText(progress, L"Stop");
    if (stop == nullptr || !IsWindowEnabled(stop)) {
        Fail(session, L"Stop", L"the progress window offers no Stop");
    }
    drive::Say(L"Pressed Stop");
    drive::Click(stop);
    // The statement under way may end, and the window with the run, before a look finds Stop greyed;
    // the box below tells then whether the run stopped.
    std::wstring stopping;
    if (!drive::WaitUntil(
            [&] {
                if (IsWindow(progress) && !IsWindowEnabled(stop)) {
                    stopping = drive::WindowText(drive::ChildById(progress, kProgressStatementId));
                }
                return !stopping.empty() || !IsWindow(progress);
            },
            5s)) {
        Fail(session, L"Stop", L"Stop was not taken");
    }
    if (!stopping.empty()) {
        drive::Say(L"The progress window says \"" + stopping + L"\"");
    }
    const drive::MessageBoxContent box = session.WaitForBox(drive::kProgramTitle);
    drive::Say(L"Box \"" + box.title + L"\" says:");
    drive::Say(Indented(box.text));
    if (box.text.rfind(L"The script was stopped before statement ", 0) != 0) {
        Fail(session, L"6-stopped-box", L"the box does not say that the run stopped");
    }
    Shot(session, shot_folder, L"6-stopped-box", box.window);
    drive::Say(L"Pressed OK");
    session.Ok(box);
}

void RunSession(const std::wstring& program,
                const std::wstring& script,
                const std::wstring& shot_folder,
                const std::wstring& long_script) {
    // Started in the script's folder, as a shortcut there would start it.
    const std::wstring folder = script.substr(0, script.find_last_of(L'\\'));
    drive::UserSession session(program, folder);
    drive::Say(L"Started RunSqlScript.exe in " + folder +
               L"; it starts the host, opens the last company and shows its window");

    const HWND main_window = session.MainWindow();
    drive::Say(L"Main window \"" + drive::WindowText(main_window) + L"\" is shown");
    Shot(session, shot_folder, L"1-main-window", main_window);

    drive::Say(L"Pressed Browse");
    const HWND dialog = session.PressBrowse();
    drive::Say(L"Open-file dialog \"" + drive::WindowText(dialog) + L"\" is shown; entering " + script);
    session.EnterFileName(dialog, script);
    Shot(session, shot_folder, L"2-open-file-dialog", dialog);
    drive::Say(L"Pressed Open");
    session.Open(dialog, script);
    drive::Say(L"The main window shows the path " + script);
    Shot(session, shot_folder, L"3-main-window-with-path", main_window);

    drive::Say(L"Pressed Run");
    const drive::MessageBoxContent box = session.Run();
    drive::Say(L"Box \"" + box.title + L"\" says:");
    drive::Say(Indented(box.text));
    if (box.text.rfind(L"Errors were copied to a log file.", 0) != 0) {
        Fail(session, L"4-result-box", L"the box does not name the log of the failing statement");
    }
    Shot(session, shot_folder, L"4-result-box", box.window);

    drive::Say(L"Pressed OK");
    session.Ok(box);
    if (!long_script.empty()) {
        RunAndStop(session, long_script, shot_folder);
    }
    drive::Say(L"Pressed Close");
    const DWORD code = session.Close();
    drive::Say(L"RunSqlScript.exe ended with exit code " + std::to_wstring(code));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4 && argc != 5) {
        drive::Say(L"usage: demo_session.exe <RunSqlScript.exe> <script> <shot folder> [<long script>]");
        return 2;
    }
    return drive::ReportSession([&] { RunSession(argv[1], argv[2], argv[3], argc == 5 ? argv[4] : L""); });
}
