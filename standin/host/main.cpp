// The host application's stand-in: an out-of-process automation server for "VOZuz4.Application".
//   standin_host.exe /RegServer     registers the class (HKLM\Software\Classes)
//   standin_host.exe /UnregServer   removes it
//   standin_host.exe -Embedding     how COM starts it: serves until its last object is released

#include <windows.h>

#include <string_view>

#include "common/class_factory.h"
#include "common/owners.h"
#include "common/text.h"
#include "host/application.h"
#include "host/registration.h"

namespace {

// A server that COM started but that no client ever used gives up after this long.
constexpr UINT kIdleTimeoutMs = 60'000;

bool HasSwitch(std::wstring_view command_line, std::wstring_view name) {
    while (!command_line.empty()) {
        const size_t end = command_line.find(L' ');
        std::wstring_view word = command_line.substr(0, end);
        command_line = end == std::wstring_view::npos ? std::wstring_view() : command_line.substr(end + 1);
        if (!word.empty() && (word.front() == L'/' || word.front() == L'-') &&
            standin::EqualsIgnoreCase(word.substr(1), name)) {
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

int Serve() {
    standin::ModuleLifetime::SetLastReleaseHandler(&OnLastRelease);
    const standin::ComPtr<standin::ClassFactory> factory(
        new standin::ClassFactory(&standin::CreateApplication));
    DWORD cookie = 0;
    if (FAILED(::CoRegisterClassObject(standin::kApplicationClassId, factory.Get(), CLSCTX_LOCAL_SERVER,
                                       REGCLS_MULTIPLEUSE, &cookie))) {
        return 1;
    }
    g_registration.Reset(cookie);
    const standin::UniqueThreadTimer idle_timer(::SetTimer(nullptr, 0, kIdleTimeoutMs, nullptr));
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
        if (message.message == WM_TIMER && message.hwnd == nullptr && standin::ModuleLifetime::Count() == 0) {
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    g_registration.Reset();
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR command_line, int /*show*/) try {
    const standin::ComApartment apartment;
    if (!apartment.Entered()) {
        return 1;
    }
    if (HasSwitch(command_line, L"RegServer")) {
        return standin::RegisterHostServer() ? 0 : 1;
    }
    if (HasSwitch(command_line, L"UnregServer")) {
        return standin::UnregisterHostServer() ? 0 : 1;
    }
    if (HasSwitch(command_line, L"Embedding")) {
        return Serve();
    }
    return 0;
} catch (...) {
    return 1;
}
