#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "windows/unique_handle.h"

// RunSqlScript.exe started as a user starts it, and watched from outside.
namespace e2e {

// The build folder that holds RunSqlScript.exe, found from this test program's own location.
std::wstring BuildFolder();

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

class ProgramUnderTest {
public:
    ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
    // Ends the process if a test left it running.
    ~ProgramUnderTest();

    DWORD process_id() const { return process_id_; }
    bool IsRunning() const;
    // The exit code once it has ended within the timeout.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Waits for exactly one visible top window of the program that `accept` takes; null after the
    // timeout, or as soon as the program has ended.
    HWND WaitForWindow(const std::function<bool(HWND)>& accept,
                       std::chrono::milliseconds timeout = std::chrono::seconds(30));
    HWND WaitForMainWindow();
    // A message box of that title.
    HWND WaitForMessageBox(const std::wstring& title,
                           std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // A dialog box of that title that is not a message box (the login dialog, the open-file dialog).
    HWND WaitForDialog(const std::wstring& title);

private:
    rss::win::UniqueHandle process_;
    DWORD process_id_ = 0;
};

}  // namespace e2e
