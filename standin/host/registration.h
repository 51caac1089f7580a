#pragma once

namespace standin {

// Registers the application class under HKEY_LOCAL_MACHINE\Software\Classes (Wine reads COM classes only
// there): CLSID\{...}\LocalServer32 = this program, ProgID, and VOZuz4.Application\CLSID.
bool RegisterHostServer();
bool UnregisterHostServer();

}  // namespace standin
