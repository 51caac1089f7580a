/*
 * Starts the program from the build folder as a child process and watches it from outside: whether
 * it is running, its exit code and its top-level windows. The three window waits all go through
 * WaitForWindow. It polls the process's visible top windows against a predicate and stops early
 * once the process has ended. The destructor ends any process that a test left running.
 */
#include "program_under_test.h"

#include <stdexcept>

#include "desktop_driver.h"

namespace e2e {

std::wstring BuildFolder() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    // <build>\tests\e2e\<test>.exe
    for (int level = 0; level < 3; ++level) {
        // Three cuts at the last backslash drop the exe name, e2e and tests:
        // <build>\tests\e2e\x.exe becomes <build>.
        path.resize(path.find_last_of(L'\\'));
    }
    return path;
}

ProgramUnderTest::ProgramUnderTest() {
    std::wstring command_line = L"\"" + BuildFolder() + L"\\RunSqlScript.exe\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into its command line, so the buffer of a non-const string is
    // passed.
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        throw std::runtime_error("RunSqlScript.exe could not be started");
    }
    // The thread handle is only wrapped, so it is closed at the end of scope; only the process
    // handle is kept.
    const rss::win::UniqueHandle thread(started.hThread);
    process_.Reset(started.hProcess);
    process_id_ = started.dwProcessId;
}

ProgramUnderTest::~ProgramUnderTest() {
    if (IsRunning()) {
        // A forced end gets exit code 255, followed by a wait of up to five seconds for the
        // process to go.
        TerminateProcess(process_.Get(), 255);
        WaitForSingleObject(process_.Get(), 5000);
    }
}

bool ProgramUnderTest::IsRunning() const {
    // A zero wait that times out means the process handle is not yet signalled.
    return WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> ProgramUnderTest::WaitForExit(std::chrono::milliseconds timeout) {
    // Any result other than signalled, whether a timeout or a failed wait, gives nullopt.
    if (WaitForSingleObject(process_.Get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.Get(), &code);
    return code;
}

HWND ProgramUnderTest::WaitForWindow(const std::function<bool(HWND)>& accept,
                                     std::chrono::milliseconds timeout) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            found = nullptr;
            int count = 0;
            for (HWND window : TopWindows(process_id_)) {
                if (accept(window)) {
                    found = window;
                    ++count;
                }
            }
            if (count != 1) {
                found = nullptr;
            }
            // Once the program has ended, the wait stops at once, and found can be null even
            // though time remained.
            return found != nullptr || !IsRunning();
        },
        timeout);
    return found;
}

HWND ProgramUnderTest::WaitForMainWindow() {
    return WaitForWindow([](HWND window) {
        return ClassName(window) == kMainWindowClass && WindowText(window) == L"Run SQL Script";
    });
}

HWND ProgramUnderTest::WaitForMessageBox(const std::wstring& title, std::chrono::milliseconds timeout) {
    return WaitForWindow([&](HWND window) { return IsMessageBox(window) && WindowText(window) == title; },
                         timeout);
}

HWND ProgramUnderTest::WaitForDialog(const std::wstring& title) {
    return WaitForWindow([&](HWND window) {
        return ClassName(window) == L"#32770" && !IsMessageBox(window) && WindowText(window) == title;
    });
}

}  // namespace e2e
