/*
 * Starts the program under test and drives it only through its top windows, as a user would. A
 * session owns the process handle and, with Output::kPipe, the read end of a pipe carrying its
 * standard output. Each waiting step polls with WaitUntil. A step that does not see what it waits
 * for throws SessionError, carrying the windows at that moment, and ReportSession turns that into
 * a FAILED line and exit code 1.
 */
#include "user_session.h"

#include "output.h"
#include "windows/equals_ignoring_case.h"

namespace drive {

namespace {

// A window counts as gone when it is destroyed or merely hidden, so the checks after OK and Open
// pass either way.
bool Gone(HWND window) {
    return !IsWindow(window) || !IsWindowVisible(window);
}

}  // namespace

SessionError::SessionError(const std::wstring& what, const std::wstring& windows)
    : std::runtime_error(Utf8(what + L"; " + windows)), text_(what + L"; " + windows) {}

int ReportSession(const std::function<void()>& steps) {
    try {
        steps();
        return 0;
    } catch (const SessionError& error) {
        Say(L"FAILED: " + error.text());
        return 1;
    }
}

UserSession::UserSession(const std::wstring& program,
                         const std::wstring& folder,
                         const std::wstring& arguments,
                         Output output)
    : UserSession(CommandLine{L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments)},
                  folder,
                  output) {}

UserSession::UserSession(const CommandLine& command_line, const std::wstring& folder, Output output) {
    // CreateProcessW may write into its command-line buffer, so it gets this modifiable copy.
    std::wstring text = command_line.text;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The program's end of the pipe is inherited; this session's is not, and its copy of the program's
    // end goes once the program has it, so that the pipe is the program's alone.
    rss::win::UniqueHandle program_end;
    if (output == Output::kPipe) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE read = nullptr;
        HANDLE write = nullptr;
        if (!CreatePipe(&read, &write, &inherited, 0)) {
            throw SessionError(L"no pipe for the output of " + command_line.text, L"no windows");
        }
        output_.Reset(read);
        program_end.Reset(write);
        SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = write;
        startup.hStdError = write;
    }
    PROCESS_INFORMATION started{};
    // Handles are inherited only in pipe mode, where the write end named in startup must reach the
    // program.
    if (!CreateProcessW(nullptr, text.data(), nullptr, nullptr, output == Output::kPipe, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
        throw SessionError(command_line.text + L" could not be started", L"no windows");
    }
    const rss::win::UniqueHandle thread(started.hThread);
    process_.Reset(started.hProcess);
    process_id_ = started.dwProcessId;
}

UserSession::~UserSession() {
    if (IsRunning()) {
        // Exit code 255 marks a session ended by the destructor. The wait gives the process up to
        // 5 seconds to go before its handle closes.
        TerminateProcess(process_.Get(), 255);
        WaitForSingleObject(process_.Get(), 5000);
    }
}

bool UserSession::IsRunning() const {
    return WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> UserSession::WaitForExit(std::chrono::milliseconds timeout) {
    // Anything other than the process ending within the timeout, including a failed wait, gives
    // nullopt.
    if (WaitForSingleObject(process_.Get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.Get(), &code);
    return code;
}

std::string UserSession::TakeOutput() {
    std::string bytes;
    DWORD available = 0;
    // The loop reads only as many bytes as PeekNamedPipe reports waiting, so ReadFile does not
    // block. It stops when nothing is waiting, or when a peek or a read fails. With Output::kNone
    // there is no pipe, and the result is empty.
    while (output_ && PeekNamedPipe(output_.Get(), nullptr, 0, nullptr, &available, nullptr) &&
           available > 0) {
        std::string chunk(available, '\0');
        DWORD read = 0;
        if (!ReadFile(output_.Get(), chunk.data(), available, &read, nullptr) || read == 0) {
            break;
        }
        bytes.append(chunk, 0, read);
    }
    return bytes;
}

std::wstring UserSession::DescribeWindows() const {
    return drive::DescribeWindows(process_id_);
}

HWND UserSession::WaitForWindow(const std::function<bool(HWND)>& accept, std::chrono::milliseconds timeout) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            std::vector<HWND> matching;
            for (HWND window : TopWindows(process_id_)) {
                if (accept(window)) {
                    matching.push_back(window);
                }
            }
            // Two or more matches count as none, so the wait goes on until exactly one remains.
            // The wait also ends once the program has exited, leaving found null.
            found = matching.size() == 1 ? matching.front() : nullptr;
            return found != nullptr || !IsRunning();
        },
        timeout);
    return found;
}

HWND UserSession::WaitForMessageBox(const std::wstring& title, std::chrono::milliseconds timeout) {
    return WaitForWindow([&](HWND window) { return IsMessageBox(window) && WindowText(window) == title; },
                         timeout);
}

HWND UserSession::WaitForDialog(const std::wstring& title, std::chrono::milliseconds timeout) {
    return WaitForWindow(
        [&](HWND window) {
            // #32770 is the system dialog class; message boxes share it, so they are excluded by
            // the IsMessageBox check.
            return ClassName(window) == L"#32770" && !IsMessageBox(window) && WindowText(window) == title;
        },
        timeout);
}

HWND UserSession::MainWindow(std::chrono::milliseconds timeout) {
    // The cached handle is reused until its window is destroyed; after that the window is searched
    // for again.
    if (main_window_ == nullptr || !IsWindow(main_window_)) {
        main_window_ = WaitForWindow(
            [](HWND window) {
                return ClassName(window) == kMainWindowClass && WindowText(window) == kProgramTitle;
            },
            timeout);
        if (main_window_ == nullptr) {
            Fail(L"the main window did not appear");
        }
    }
    return main_window_;
}

HWND UserSession::PressBrowse() {
    Click(ChildById(MainWindow(), kBrowseId));
    HWND dialog = WaitForDialog(L"Select SQL Script File");
    if (dialog == nullptr) {
        Fail(L"the open-file dialog did not appear");
    }
    return dialog;
}

void UserSession::EnterFileName(HWND file_dialog, const std::wstring& path) {
    HWND name_box = FileNameBox(file_dialog);
    SetText(name_box, path);
    // The box is polled for up to 10 seconds until it reads back exactly the path, before anything
    // presses Open.
    if (!WaitUntil([&] { return WindowText(name_box) == path; }, 10s)) {
        Fail(L"the file name did not arrive in the open-file dialog");
    }
}

void UserSession::Open(HWND file_dialog, const std::wstring& path) {
    Click(ChildById(file_dialog, IDOK));
    if (!WaitUntil([&] { return Gone(file_dialog); })) {
        Fail(L"the open-file dialog did not close");
    }
    HWND label = ChildById(MainWindow(), kLabel1Id);
    // The comparison ignores case, so a label that differs from the path only in letter case still
    // passes.
    if (!WaitUntil([&] { return rss::win::EqualsIgnoringCase(WindowText(label), path); })) {
        Fail(L"the main window does not show the chosen path " + path);
    }
}

void UserSession::Browse(const std::wstring& path) {
    HWND dialog = PressBrowse();
    EnterFileName(dialog, path);
    Open(dialog, path);
}

void UserSession::PressRun() {
    Click(ChildById(MainWindow(), kRunId));
}

MessageBoxContent UserSession::WaitForBox(const std::wstring& title, std::chrono::milliseconds timeout) {
    HWND box = WaitForMessageBox(title, timeout);
    if (box == nullptr) {
        Fail(L"no box \"" + title + L"\" came");
    }
    return ReadMessageBox(box);
}

MessageBoxContent UserSession::Run(std::chrono::milliseconds timeout) {
    PressRun();
    return WaitForBox(kProgramTitle, timeout);
}

void UserSession::Ok(const MessageBoxContent& box) {
    Answer(box.window, IDOK);
    if (!WaitUntil([&] { return Gone(box.window); })) {
        Fail(L"the box \"" + box.title + L"\" stayed after OK");
    }
}

void UserSession::PressClose() {
    Click(ChildById(MainWindow(), kCloseId));
}

DWORD UserSession::Close(std::chrono::milliseconds timeout) {
    PressClose();
    const std::optional<DWORD> code = WaitForExit(timeout);
    if (!code) {
        Fail(L"the program did not end after Close");
    }
    return *code;
}

void UserSession::Fail(const std::wstring& what) const {
    // Every failing step ends here, so each SessionError carries the windows as they are at the
    // moment of failure.
    throw SessionError(what, DescribeWindows());
}

}  // namespace drive
