// One real session of RunSqlScript.exe, driven from outside as a user would drive it: Browse, the
// open-file dialog, Run, the final box, Close. Between the steps it asks tools/demo for a screenshot.
//
//   demo_session.exe <RunSqlScript.exe> <script> <shot folder>
//
// Every line it prints is a step that happened, or "SHOT <name> <left> <top> <width> <height>" (screen
// pixels): it then waits until tools/demo has taken that picture and made the file <name>.done in the
// shot folder. Exits with 0 when the session went through and the program ended.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "desktop_driver.h"
#include "session_output.h"
#include "windows/unique_handle.h"

namespace {

using namespace std::chrono_literals;

// A box's text keeps its line breaks; shown indented under the step that read it.
std::wstring Indented(const std::wstring& text) {
    std::wstring out = L"    ";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            continue;
        }
        out += text[i];
        if (text[i] == L'\n') {
            out += L"    ";
        }
    }
    return out;
}

RECT RectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

class Session {
public:
    explicit Session(std::wstring shot_folder) : shot_folder_(std::move(shot_folder)) {}

    // Lets the window's thread paint what it has, then waits for tools/demo to take the picture.
    bool Shot(const std::wstring& name, HWND window, const RECT& rect) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
        std::this_thread::sleep_for(300ms);
        e2e::Say(L"SHOT " + name + L" " + std::to_wstring(rect.left) + L" " + std::to_wstring(rect.top) +
                 L" " + std::to_wstring(rect.right - rect.left) + L" " +
                 std::to_wstring(rect.bottom - rect.top));
        const std::wstring marker = shot_folder_ + L"\\" + name + L".done";
        if (!e2e::WaitUntil([&] { return GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES; },
                            60s)) {
            e2e::Say(L"No screenshot came for " + name);
            return false;
        }
        return true;
    }

private:
    std::wstring shot_folder_;
};

// What a user would see when a step finds nothing: the program's windows and the text of a box.
void DescribeWindows(DWORD process_id) {
    for (HWND window : e2e::TopWindows(process_id)) {
        e2e::Say(L"  window " + e2e::ClassName(window) + L" \"" + e2e::WindowText(window) + L"\"");
        if (e2e::ClassName(window) == L"#32770") {
            e2e::Say(Indented(e2e::ReadMessageBox(window).text));
        }
    }
}

int Fail(const std::wstring& what, DWORD process_id) {
    e2e::Say(L"FAILED: " + what);
    DescribeWindows(process_id);
    return 1;
}

std::wstring FolderOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L'\\'));
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

int RunSession(const std::wstring& program, const std::wstring& script, const std::wstring& shot_folder) {
    Session session(shot_folder);

    std::wstring command_line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Started in the script's folder, so that the open-file dialog opens there.
    const std::wstring folder = FolderOf(script);
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &started)) {
        e2e::Say(L"FAILED: RunSqlScript.exe could not be started");
        return 1;
    }
    const rss::win::UniqueHandle thread(started.hThread);
    const rss::win::UniqueHandle process(started.hProcess);
    const e2e::ProgramGuard guard(process.Get());
    const DWORD process_id = started.dwProcessId;
    e2e::Say(L"Started RunSqlScript.exe in " + folder +
             L"; it starts the host, opens the last company and shows its window");

    // The host's automation server starts first, which under Wine takes a second or more.
    HWND main = e2e::WaitForTopWindow(process_id, L"RunSqlScriptForm1", L"Run SQL Script", 60s);
    if (main == nullptr) {
        return Fail(L"the main window did not appear", process_id);
    }
    e2e::Say(L"Main window \"" + e2e::WindowText(main) + L"\" is shown");
    session.Shot(L"1-main-window", main, RectOf(main));

    HWND browse = e2e::ChildByText(main, L"Browse");
    HWND run = e2e::ChildByText(main, L"Run");
    HWND close = e2e::ChildByText(main, L"Close");
    if (browse == nullptr || run == nullptr || close == nullptr) {
        return Fail(L"the main window lacks Browse, Run or Close", process_id);
    }

    e2e::Say(L"Pressed Browse");
    e2e::Click(browse);
    HWND dialog = e2e::WaitForTopWindow(process_id, L"#32770", nullptr);
    if (dialog == nullptr) {
        return Fail(L"the open-file dialog did not appear", process_id);
    }
    e2e::Say(L"Open-file dialog \"" + e2e::WindowText(dialog) + L"\" is shown; entering " + script);
    // The file-name box has the focus when the dialog opens. Typing key by key would meet the box's
    // completion, which appends what it guesses; the path is put in whole, as a paste would. The full
    // path, since the dialog may open in the folder it last showed, which can hold a script of that name.
    e2e::SetText(e2e::FocusedWindow(dialog), script);
    const bool typed =
        e2e::WaitUntil([&] { return e2e::WindowText(e2e::FocusedWindow(dialog)) == script; }, 10s);
    session.Shot(L"2-open-file-dialog", dialog, RectOf(dialog));
    e2e::Say(L"Pressed Open");
    if (typed) {
        e2e::Click(e2e::ChildById(dialog, IDOK));
    } else {
        e2e::Say(
            L"The name did not arrive in the focused box; the full path is put into the file-name box "
            L"instead");
        e2e::PickFile(dialog, script);
    }
    if (!e2e::WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); })) {
        return Fail(L"the open-file dialog did not close", process_id);
    }
    const auto shows_path = [&] {
        for (HWND child : e2e::Children(main)) {
            if (SamePath(e2e::WindowText(child), script)) {
                return true;
            }
        }
        return false;
    };
    if (!e2e::WaitUntil(shows_path)) {
        return Fail(L"the main window does not show the chosen path", process_id);
    }
    e2e::Say(L"The main window shows the path " + script);
    session.Shot(L"3-main-window-with-path", main, RectOf(main));

    e2e::Say(L"Pressed Run");
    e2e::Click(run);
    HWND box = e2e::WaitForTopWindow(process_id, L"#32770", L"Run SQL Script", 60s);
    if (box == nullptr) {
        return Fail(L"no box came after Run", process_id);
    }
    const e2e::MessageBoxContent content = e2e::ReadMessageBox(box);
    e2e::Say(L"Box \"" + content.title + L"\" says:");
    e2e::Say(Indented(content.text));
    session.Shot(L"4-result-box", box, RectOf(box));

    e2e::Say(L"Pressed OK");
    e2e::Answer(box, IDOK);
    if (!e2e::WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); })) {
        return Fail(L"the box did not close", process_id);
    }
    e2e::Say(L"Pressed Close");
    e2e::Click(close);
    if (WaitForSingleObject(process.Get(), 30000) != WAIT_OBJECT_0) {
        return Fail(L"RunSqlScript.exe did not end after Close", process_id);
    }
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    e2e::Say(L"RunSqlScript.exe ended with exit code " + std::to_wstring(code));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        e2e::Say(L"usage: demo_session.exe <RunSqlScript.exe> <script> <shot folder>");
        return 2;
    }
    return RunSession(argv[1], argv[2], argv[3]);
}
