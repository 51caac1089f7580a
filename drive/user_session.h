#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "desktop.h"
#include "windows/unique_handle.h"

// RunSqlScript.exe started as a user starts it, and driven from outside through its windows as a user
// drives it: the one way the end-to-end tests, the demo, the benchmark and the fault checks run it.
namespace drive {

using namespace std::chrono_literals;

// The title of the main window and of the boxes that end a run.
inline constexpr wchar_t kProgramTitle[] = L"Run SQL Script";
// The main window's class and the ids of its controls and of the login dialog's.
inline constexpr wchar_t kMainWindowClass[] = L"RunSqlScriptForm1";
inline constexpr int kBrowseId = 100;
inline constexpr int kRunId = 101;
inline constexpr int kCloseId = 102;
inline constexpr int kLabel1Id = 200;
inline constexpr int kLabel2Id = 201;
inline constexpr int kUserNameLabelId = 100;
inline constexpr int kPasswordLabelId = 101;
inline constexpr int kUserNameId = 110;
inline constexpr int kPasswordId = 111;
inline constexpr int kOkId = 120;
inline constexpr int kCancelId = 121;

// A step of a session that did not go as a user expects: what did not happen, and the program's
// windows at that moment.
class SessionError : public std::runtime_error {
public:
    SessionError(const std::wstring& what, const std::wstring& windows);
    const std::wstring& text() const { return text_; }

private:
    std::wstring text_;
};

// For a command-line driver: runs its steps, and when one fails says "FAILED: " and why on standard
// output. The exit code: 0 when every step went through, 1 otherwise.
int ReportSession(const std::function<void()>& steps);

// A whole command line, program and arguments, run as it stands: as the shell runs a verb's command.
struct CommandLine {
    std::wstring text;
};

class UserSession {
public:
    // Where the program's standard output goes: nowhere, as when a shortcut starts it, or into a pipe
    // that this session reads, as when a batch file or a deployment tool starts it and reads its output.
    enum class Output { kNone, kPipe };

    // Starts `program` as a user does: in `folder` (where a shortcut would start it; empty: where this
    // process stands), with `arguments` after its quoted path.
    explicit UserSession(const std::wstring& program,
                         const std::wstring& folder = {},
                         const std::wstring& arguments = {},
                         Output output = Output::kNone);
    // Starts the program that the command line names, in `folder`.
    explicit UserSession(const CommandLine& command_line,
                         const std::wstring& folder = {},
                         Output output = Output::kNone);
    UserSession(const UserSession&) = delete;
    UserSession& operator=(const UserSession&) = delete;
    // Ends the program if it is still running: it must not hold the company open for what comes next.
    ~UserSession();

    DWORD process_id() const { return process_id_; }
    HANDLE process() const { return process_.Get(); }
    bool IsRunning() const;
    // The exit code once the program has ended within the timeout.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = 30s);
    // The program's windows as they are now.
    std::wstring DescribeWindows() const;
    // What the program has written to its standard output so far (Output::kPipe). Reads only what is
    // there: a host server that the program started may hold the pipe open after the program ends.
    std::string TakeOutput();

    // Waits for exactly one visible top window of the program that `accept` takes; null after the
    // timeout, or as soon as the program has ended.
    HWND WaitForWindow(const std::function<bool(HWND)>& accept, std::chrono::milliseconds timeout = 30s);
    // A message box of that title.
    HWND WaitForMessageBox(const std::wstring& title, std::chrono::milliseconds timeout = 30s);
    // A dialog box of that title that is not a message box (the login dialog, the open-file dialog).
    HWND WaitForDialog(const std::wstring& title, std::chrono::milliseconds timeout = 30s);

    // The steps of a session. Each waits for what it brings and raises SessionError when that does not
    // come.
    //
    // The main window; the host's server starts first, which under Wine takes a second or more.
    HWND MainWindow(std::chrono::milliseconds timeout = 60s);
    // Presses Browse; the open-file dialog it opens.
    HWND PressBrowse();
    // Puts the full path in the dialog's file-name box, whole, as a paste would: the dialog may open in
    // the folder it last showed, and typing key by key would meet the box's completion.
    void EnterFileName(HWND file_dialog, const std::wstring& path);
    // Presses Open; the dialog goes and the main window shows the path.
    void Open(HWND file_dialog, const std::wstring& path);
    // Browse, the path entered, Open.
    void Browse(const std::wstring& path);
    void PressRun();
    // The message box of that title, read as it stands, not answered.
    MessageBoxContent WaitForBox(const std::wstring& title, std::chrono::milliseconds timeout = 60s);
    // Run, and the box that ends the run.
    MessageBoxContent Run(std::chrono::milliseconds timeout = 60s);
    // Presses OK on a box; it goes.
    void Ok(const MessageBoxContent& box);
    void PressClose();
    // Close; the program's exit code once it has ended.
    DWORD Close(std::chrono::milliseconds timeout = 60s);

private:
    [[noreturn]] void Fail(const std::wstring& what) const;

    rss::win::UniqueHandle process_;
    rss::win::UniqueHandle output_;
    DWORD process_id_ = 0;
    HWND main_window_ = nullptr;
};

}  // namespace drive
