#pragma once

#include <windows.h>

namespace standin {

// Registers the application class under HKEY_LOCAL_MACHINE\Software\Classes (Wine reads COM classes only
// there), in the registry view of the module's own machine: CLSID\{...}\LocalServer32 = this program, or
// CLSID\{...}\InprocServer32 = the DLL `module`; ProgID, and VOZuz4.Application\CLSID. Each removes the
// other kind's entry, so that COM reaches the host the way registered last (with both, COM would always
// take the in-process one).
bool RegisterLocalHostServer();
bool RegisterInProcessHostServer(HMODULE module);
bool UnregisterHostServer();

}  // namespace standin
