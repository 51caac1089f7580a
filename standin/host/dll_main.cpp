// The host application's stand-in served in-process: the same Application and its objects as
// standin_host.exe, loaded into the client's process, as a host whose automation server is a DLL serves
// them. Only a client of the DLL's own machine can load it.
//   regsvr32 standin_host_inproc.dll   registers the class as served by this DLL (in its machine's view)

#include <olectl.h>
#include <windows.h>

#include "common/inproc_server.h"
#include "host/application.h"
#include "host/registration.h"

namespace {

HINSTANCE g_instance = nullptr;

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_instance = instance;
        ::DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID class_id, REFIID iid, LPVOID* object) {
    return standin::GetClassObject(standin::kApplicationClassId, &standin::CreateApplication, class_id, iid,
                                   object);
}

STDAPI DllCanUnloadNow() {
    return standin::CanUnloadNow();
}

STDAPI DllRegisterServer() try {
    return standin::RegisterInProcessHostServer(g_instance) ? S_OK : SELFREG_E_CLASS;
} catch (...) {
    return SELFREG_E_CLASS;
}

STDAPI DllUnregisterServer() try {
    return standin::UnregisterHostServer() ? S_OK : SELFREG_E_CLASS;
} catch (...) {
    return SELFREG_E_CLASS;
}
