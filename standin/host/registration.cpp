#include "host/registration.h"

#include <windows.h>

#include <string>

#include "common/registry.h"
#include "host/application.h"

namespace standin {
namespace {

constexpr wchar_t kDescription[] = L"Stockmere stand-in application";

std::wstring ClassKey() {
    return L"Software\\Classes\\CLSID\\" + GuidText(kApplicationClassId);
}

}  // namespace

bool RegisterHostServer() {
    const std::wstring class_key = ClassKey();
    const std::wstring prog_id_key = std::wstring(L"Software\\Classes\\") + kApplicationProgId;
    return WriteRegistryText(HKEY_LOCAL_MACHINE, class_key, L"", kDescription) &&
           WriteRegistryText(HKEY_LOCAL_MACHINE, class_key + L"\\LocalServer32", L"",
                             L"\"" + ModuleFileName(nullptr) + L"\"") &&
           WriteRegistryText(HKEY_LOCAL_MACHINE, class_key + L"\\ProgID", L"", kApplicationProgId) &&
           WriteRegistryText(HKEY_LOCAL_MACHINE, prog_id_key, L"", kDescription) &&
           WriteRegistryText(HKEY_LOCAL_MACHINE, prog_id_key + L"\\CLSID", L"",
                             GuidText(kApplicationClassId));
}

bool UnregisterHostServer() {
    const bool class_gone = DeleteRegistryTree(HKEY_LOCAL_MACHINE, ClassKey());
    const bool prog_id_gone =
        DeleteRegistryTree(HKEY_LOCAL_MACHINE, std::wstring(L"Software\\Classes\\") + kApplicationProgId);
    return class_gone && prog_id_gone;
}

}  // namespace standin
