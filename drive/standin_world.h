#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

// The stand-ins' side of an end-to-end run: the company Stockmere used last and the host server.
namespace drive {

// HKCU\Software\Ferncastle\LastCompanyFile; nothing deletes the value.
std::optional<std::wstring> LastCompanyFile();
void SetLastCompanyFile(const std::optional<std::wstring>& path);

// The id of the host stand-in's server process, which it records while it serves; 0 when none did.
DWORD HostServerProcessId();
// Whether that process is running.
bool HostServerRunning();
// Waits for the host server to end by itself; true when none runs.
bool WaitForHostServerEnd(std::chrono::milliseconds timeout = std::chrono::seconds(30));
// Ends a host server left behind: `standin_host` is the stand-in's program, run with /Stop.
void StopHostServer(const std::wstring& standin_host);

// The folder of the 32-bit host stand-in that the tests register, whichever machine the program is
// built for: RSS_HOST_STANDIN_DIR of the environment, a Linux path, as Wine names it (Z:\...).
std::wstring HostStandInFolder();
// Registers the host's class as served by `server`: the stand-in's program, a local server
// (standin_host.exe /RegServer), or its DLL, in-process (regsvr32 standin_host_inproc.dll, which loads a
// DLL of either machine and so registers it in the view of the DLL's machine). COM follows the latest.
// True when the registration succeeded.
bool RegisterHostServer(const std::wstring& server);

}  // namespace drive
