#include "windows/program_end.h"

#include <windows.h>

#include <vector>

namespace rss::win {

namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

}  // namespace

void ProgramEnd::Terminate(int exit_code) {
    // Collect first: destroying while enumerating would change the list being walked.
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        // Destroying an owner takes its owned windows with it.
        if (IsWindow(window)) {
            DestroyWindow(window);
        }
    }
    ExitProcess(static_cast<UINT>(exit_code));
}

}  // namespace rss::win
