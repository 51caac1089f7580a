// The host application's stand-in: an out-of-process automation server for "VOZuz4.Application".
//   standin_host.exe /RegServer     registers the class as served by this program (HKLM\Software\Classes)
//   standin_host.exe /UnregServer   removes it
//   standin_host.exe -Embedding     how COM starts it: serves until its last object is released
//   standin_host.exe /Stop          ends a running server (one that a client left behind)

#include <windows.h>

#include <cwchar>
#include <string>
#include <string_view>

#include "common/call_counts.h"
#include "common/class_factory.h"
#include "common/journal.h"
#include "common/owners.h"
#include "common/registry.h"
#include "host/application.h"
#include "host/registration.h"
#include "windows/com_apartment.h"
#include "windows/equals_ignoring_case.h"
#include "windows/thread_timer.h"
#include "windows/unique_handle.h"

namespace {

// A server that COM started but that no client ever used gives up after this long.
constexpr UINT kIdleTimeoutMs = 60'000;

bool HasSwitch(std::wstring_view command_line, std::wstring_view name) {
    while (!command_line.empty()) {
        const size_t end = command_line.find(L' ');
        std::wstring_view word = command_line.substr(0, end);
        command_line = end == std::wstring_view::npos ? std::wstring_view() : command_line.substr(end + 1);
        if (!word.empty() && (word.front() == L'/' || word.front() == L'-') &&
            rss::win::EqualsIgnoringCase(word.substr(1), name)) {
            return true;
        }
    }
    return false;
}

// The class object's registration. Revoked as soon as the last object goes, before that Release returns
// to its caller, so that a client's next CoCreateInstance starts a new server instead of reaching this
// one on its way out.
standin::UniqueClassObject g_registration;

void OnLastRelease() {
    g_registration.Reset();
    ::PostQuitMessage(0);
}

// While it serves, the server names its process and thread under HKCU\<kStandInKey> ("HostProcessId",
// "HostThreadId", decimal). Wine has no COM keep-alive: a client that ends without releasing its objects
// leaves the server running, with the standard error of whoever started it. /Stop ends such a server
// cleanly (killing it instead would leave its class registered in the prefix, and the next
// CoCreateInstance would fail with RPC_S_SERVER_UNAVAILABLE).
constexpr wchar_t kProcessIdValue[] = L"HostProcessId";
constexpr wchar_t kThreadIdValue[] = L"HostThreadId";
constexpr UINT kStopMessage = WM_APP;
constexpr DWORD kStopWaitMs = 5'000;

class ServerRecord {
public:
    ServerRecord() {
        standin::WriteRegistryText(HKEY_CURRENT_USER, standin::kStandInKey, kProcessIdValue,
                                   std::to_wstring(::GetCurrentProcessId()));
        standin::WriteRegistryText(HKEY_CURRENT_USER, standin::kStandInKey, kThreadIdValue,
                                   std::to_wstring(::GetCurrentThreadId()));
    }
    ServerRecord(const ServerRecord&) = delete;
    ServerRecord& operator=(const ServerRecord&) = delete;
    ~ServerRecord() {
        standin::DeleteRegistryValue(HKEY_CURRENT_USER, standin::kStandInKey, kProcessIdValue);
        standin::DeleteRegistryValue(HKEY_CURRENT_USER, standin::kStandInKey, kThreadIdValue);
    }
};

DWORD RecordedId(const wchar_t* value) {
    const auto text = standin::ReadRegistryText(HKEY_CURRENT_USER, standin::kStandInKey, value);
    return text ? static_cast<DWORD>(std::wcstoul(text->c_str(), nullptr, 10)) : 0;
}

// Asks the recorded server to stop and waits for it; one that does not stop in time is terminated.
int Stop() {
    const DWORD process_id = RecordedId(kProcessIdValue);
    if (process_id == 0) {
        return 0;
    }
    const rss::win::UniqueHandle process(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, process_id));
    if (!process) {
        return 0;
    }
    ::PostThreadMessageW(RecordedId(kThreadIdValue), kStopMessage, 0, 0);
    if (::WaitForSingleObject(process.Get(), kStopWaitMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.Get(), 1);
        return 1;
    }
    return 0;
}

int Serve() {
    const ServerRecord record;
    standin::ModuleLifetime::SetLastReleaseHandler(&OnLastRelease);
    const standin::ComPtr<standin::ClassFactory> factory(
        new standin::ClassFactory(&standin::CreateApplication));
    DWORD cookie = 0;
    if (FAILED(::CoRegisterClassObject(standin::kApplicationClassId, factory.Get(), CLSCTX_LOCAL_SERVER,
                                       REGCLS_MULTIPLEUSE, &cookie))) {
        return 1;
    }
    g_registration.Reset(cookie);
    const rss::win::UniqueThreadTimer idle_timer(::SetTimer(nullptr, 0, kIdleTimeoutMs, nullptr));
    MSG message;
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got < 0) {
            break;
        }
        if (got == 0) {
            // A client that held the class object before it was revoked may have made an object since.
            if (standin::ModuleLifetime::Count() == 0) {
                break;
            }
            continue;
        }
        if (message.hwnd == nullptr &&
            (message.message == kStopMessage ||
             (message.message == WM_TIMER && standin::ModuleLifetime::Count() == 0))) {
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    g_registration.Reset();
    standin::WriteCallCounts();
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR command_line, int /*show*/) try {
    // Raises Failure when the apartment cannot be entered: the server then exits with 1, below.
    const rss::win::ComApartment apartment;
    if (HasSwitch(command_line, L"RegServer")) {
        return standin::RegisterLocalHostServer() ? 0 : 1;
    }
    if (HasSwitch(command_line, L"UnregServer")) {
        return standin::UnregisterHostServer() ? 0 : 1;
    }
    if (HasSwitch(command_line, L"Stop")) {
        return Stop();
    }
    if (HasSwitch(command_line, L"Embedding")) {
        return Serve();
    }
    return 0;
} catch (...) {
    return 1;
}
