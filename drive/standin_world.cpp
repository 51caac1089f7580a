#include "standin_world.h"

#include <windows.h>

#include <cwchar>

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
    return id ? static_cast<DWORD>(std::wcstoul(id->c_str(), nullptr, 10)) : 0;
}

std::optional<std::wstring> LastCompanyFile() {
    return standin::ReadRegistryText(HKEY_CURRENT_USER, kFerncastleKey, kLastCompanyFileValue);
}

void SetLastCompanyFile(const std::optional<std::wstring>& path) {
    if (path) {
        standin::WriteRegistryText(HKEY_CURRENT_USER, kFerncastleKey, kLastCompanyFileValue, *path);
    } else {
        standin::DeleteRegistryValue(HKEY_CURRENT_USER, kFerncastleKey, kLastCompanyFileValue);
    }
}

bool HostServerRunning() {
    const DWORD id = HostServerProcessId();
    const rss::win::UniqueHandle server(id != 0 ? OpenProcess(SYNCHRONIZE, FALSE, id) : nullptr);
    return server && WaitForSingleObject(server.Get(), 0) == WAIT_TIMEOUT;
}

bool WaitForHostServerEnd(std::chrono::milliseconds timeout) {
    return WaitUntil([] { return !HostServerRunning(); }, timeout);
}

void StopHostServer(const std::wstring& standin_host) {
    std::wstring command_line = L"\"" + standin_host + L"\" /Stop";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &started)) {
        const rss::win::UniqueHandle thread(started.hThread);
        const rss::win::UniqueHandle process(started.hProcess);
        WaitForSingleObject(process.Get(), 30000);
    }
}

}  // namespace drive
