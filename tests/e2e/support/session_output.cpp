/*
 * Console reporting for programs that drive the program under test. Lines go to standard output in
 * UTF-8, and on failure the driven program's top windows are listed together with the text of its
 * dialogs. ProgramGuard ends the process it holds if that process is still running when the guard
 * is destroyed.
 */
#include "session_output.h"

#include <cstdio>

#include "desktop_driver.h"

namespace e2e {

void Say(const std::wstring& line) {
    std::string bytes;
    if (!line.empty()) {
        // The first call measures the UTF-8 size and the second converts. An empty line skips both
        // and writes only the newline.
        const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr,
                                             0, nullptr, nullptr);
        bytes.assign(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size,
                            nullptr, nullptr);
    }
    bytes += '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

std::wstring OneLine(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'\r') {
            continue;
        }
        out += c == L'\n' ? std::wstring(L"\\n") : std::wstring(1, c);
    }
    return out;
}

int FailSession(const std::wstring& what, DWORD process_id) {
    Say(L"FAILED: " + what);
    for (HWND window : TopWindows(process_id)) {
        std::wstring line = L"  window " + ClassName(window) + L" \"" + WindowText(window) + L"\"";
        // Every #32770 window is read as a message box to take its text, joined onto one line.
        if (ClassName(window) == L"#32770") {
            line += L": " + OneLine(ReadMessageBox(window).text);
        }
        Say(line);
    }
    return 1;
}

ProgramGuard::~ProgramGuard() {
    // A null handle is skipped, and a process that has already ended is left alone.
    if (process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 255);
        WaitForSingleObject(process_, 5000);
    }
}

}  // namespace e2e
