/*
 * Writes one line to the program's output: a console handle takes the UTF-16 text as it is, while
 * a redirected file or pipe takes it as bytes in the console's code page. When the standard output
 * handle is unusable, the line goes to the parent process's console, if one could be attached.
 */
#include "windows/console.h"

#include <windows.h>

#include <string>

#include "windows/unique_handle.h"
#include "windows/wide_text.h"

namespace rss::win {

namespace {

void WriteToConsole(HANDLE console, const std::wstring& text) {
    DWORD written = 0;
    WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// A pipe or a file takes bytes: in the console's code page, as a console program's output comes.
void WriteToFile(HANDLE file, const std::wstring& text) {
    UINT code_page = GetConsoleOutputCP();
    // GetConsoleOutputCP gives zero when it fails, as without a console; the OEM code page stands
    // in then.
    if (code_page == 0) {
        code_page = GetOEMCP();
    }
    const int size = static_cast<int>(text.size());
    // The first call only measures the bytes needed; a result of zero or less means nothing is
    // written.
    const int length = WideCharToMultiByte(code_page, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(code_page, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

void Console::WriteLine(TextView line) {
    const std::wstring text = ToWide(line) + L"\r\n";
    const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != FALSE;
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output != nullptr && output != INVALID_HANDLE_VALUE && GetFileType(output) != FILE_TYPE_UNKNOWN) {
        DWORD mode = 0;
        // GetConsoleMode succeeds only on a console handle, which tells a console from a file or
        // pipe.
        if (GetConsoleMode(output, &mode)) {
            WriteToConsole(output, text);
        } else {
            WriteToFile(output, text);
        }
        return;
    }
    if (attached) {
        // With no usable standard handle, the attached console's screen buffer is opened directly
        // by name.
        const UniqueFileHandle console(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                                   0, nullptr));
        if (console) {
            WriteToConsole(console.Get(), text);
        }
    }
}

}  // namespace rss::win
