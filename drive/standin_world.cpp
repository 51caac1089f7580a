#include "standin_world.h"

#include <windows.h>

#include <cwchar>
#include <string_view>

#include "common/journal.h"
#include "common/registry.h"
#include "desktop.h"
#include "windows/unique_handle.h"

namespace drive {

namespace {

constexpr wchar_t kFerncastleKey[] = L"Software\\Ferncastle";
constexpr wchar_t kLastCompanyFileValue[] = L"LastCompanyFile";

}  // namespace

DWORD HostServerProcessId() {
    const auto id = standin::ReadRegistryText(HKEY_CURRENT_USER, standin::kStandInKey, L"HostProcessId");
    // A missing value, or text that does not parse as a number, gives 0, which HostServerRunning
    // treats as no server.
    return id ? static_cast<DWORD>(std::wcstoul(id->c_str(), nullptr, 10)) : 0;
}

std::optional<std::wstring> LastCompanyFile() {
    return standin::ReadRegistryText(HKEY_CURRENT_USER, kFerncastleKey, kLastCompanyFileValue);
}

void SetLastCompanyFile(const std::optional<std::wstring>& path) {
    if (path) {
        standin::WriteRegistryText(HKEY_CURRENT_USER, kFerncastleKey, kLastCompanyFileValue, *path);
    } else {
        // An empty optional removes the value rather than storing an empty text.
        standin::DeleteRegistryValue(HKEY_CURRENT_USER, kFerncastleKey, kLastCompanyFileValue);
    }
}

bool HostServerRunning() {
    const DWORD id = HostServerProcessId();
    // There is no handle when the id is 0 or OpenProcess fails. A zero-time wait that times out
    // means the process has not yet signalled its end.
    const rss::win::UniqueHandle server(id != 0 ? OpenProcess(SYNCHRONIZE, FALSE, id) : nullptr);
    return server && WaitForSingleObject(server.Get(), 0) == WAIT_TIMEOUT;
}

bool WaitForHostServerEnd(std::chrono::milliseconds timeout) {
    return WaitUntil([] { return !HostServerRunning(); }, timeout);
}

namespace {

// Runs `command_line` and waits for its end; its exit code, or nothing when it did not start or end.
std::optional<DWORD> RunToTheEnd(std::wstring command_line) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        return std::nullopt;
    }
    const rss::win::UniqueHandle thread(started.hThread);
    const rss::win::UniqueHandle process(started.hProcess);
    DWORD exit_code = 0;
    if (WaitForSingleObject(process.Get(), 30000) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.Get(), &exit_code)) {
        return std::nullopt;
    }
    return exit_code;
}

bool EndsWith(const std::wstring& text, std::wstring_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void StopHostServer(const std::wstring& standin_host) {
    RunToTheEnd(L"\"" + standin_host + L"\" /Stop");
}

std::wstring HostStandInFolder() {
    const DWORD size = GetEnvironmentVariableW(L"RSS_HOST_STANDIN_DIR", nullptr, 0);
    std::wstring folder(size, L'\0');
    // The second call returns the characters written without the terminator, so resize drops the
    // trailing null. An unset variable gives an empty folder. Example: /opt/x becomes Z:\opt\x.
    folder.resize(GetEnvironmentVariableW(L"RSS_HOST_STANDIN_DIR", folder.data(), size));
    for (wchar_t& c : folder) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    return L"Z:" + folder;
}

bool RegisterHostServer(const std::wstring& server) {
    const std::wstring command_line = EndsWith(server, L".dll") ? L"regsvr32.exe /s \"" + server + L"\""
                                                                : L"\"" + server + L"\" /RegServer";
    // Only exit code 0 counts. A start failure or a timeout gives nullopt, which compares unequal
    // to 0.
    return RunToTheEnd(command_line) == DWORD{0};
}

}  // namespace drive
