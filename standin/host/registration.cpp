/*
 * Writes and removes the application class's registry entries under
 * HKEY_LOCAL_MACHINE\Software\Classes. Both register functions go through RegisterHostServer. It
 * writes the class description, deletes the other server kind's key, writes this server's key, and
 * links the class id and ProgID in both directions. UnregisterHostServer deletes the class tree
 * and the ProgID tree.
 */
#include "host/registration.h"

#include <string>

#include "common/registry.h"
#include "host/application.h"

namespace standin {
namespace {

constexpr wchar_t kDescription[] = L"Stockmere stand-in application";
constexpr wchar_t kLocalServer[] = L"\\LocalServer32";
constexpr wchar_t kInProcessServer[] = L"\\InprocServer32";

std::wstring ClassKey() {
    return L"Software\\Classes\\CLSID\\" + GuidText(kApplicationClassId);
}

// `server_key` gets `server` and `other_key` goes.
bool RegisterHostServer(const wchar_t* server_key, const std::wstring& server, const wchar_t* other_key) {
    const std::wstring class_key = ClassKey();
    const std::wstring prog_id_key = std::wstring(L"Software\\Classes\\") + kApplicationProgId;
    // The && chain stops at the first step that fails and returns false, leaving the earlier
    // writes in place. The other kind's key is deleted before this kind's key is written.
    return WriteRegistryText(HKEY_LOCAL_MACHINE, class_key, L"", kDescription) &&
           DeleteRegistryTree(HKEY_LOCAL_MACHINE, class_key + other_key) &&
           WriteRegistryText(HKEY_LOCAL_MACHINE, class_key + server_key, L"", server) &&
           WriteRegistryText(HKEY_LOCAL_MACHINE, class_key + L"\\ProgID", L"", kApplicationProgId) &&
           WriteRegistryText(HKEY_LOCAL_MACHINE, prog_id_key, L"", kDescription) &&
           WriteRegistryText(HKEY_LOCAL_MACHINE, prog_id_key + L"\\CLSID", L"",
                             GuidText(kApplicationClassId));
}

}  // namespace

bool RegisterLocalHostServer() {
    // The executable path is quoted because the LocalServer32 value is read as a command line,
    // where a path with spaces would split. The DLL path below is written unquoted.
    return RegisterHostServer(kLocalServer, L"\"" + ModuleFileName(nullptr) + L"\"", kInProcessServer);
}

bool RegisterInProcessHostServer(HMODULE module) {
    // ThreadingModel is written only after every other entry succeeded.
    return RegisterHostServer(kInProcessServer, ModuleFileName(module), kLocalServer) &&
           WriteRegistryText(HKEY_LOCAL_MACHINE, ClassKey() + kInProcessServer, L"ThreadingModel",
                             L"Apartment");
}

bool UnregisterHostServer() {
    // Both deletions run even when the first one fails, because each result is kept before they
    // are combined. The function returns true only when both succeed.
    const bool class_gone = DeleteRegistryTree(HKEY_LOCAL_MACHINE, ClassKey());
    const bool prog_id_gone =
        DeleteRegistryTree(HKEY_LOCAL_MACHINE, std::wstring(L"Software\\Classes\\") + kApplicationProgId);
    return class_gone && prog_id_gone;
}

}  // namespace standin
