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

}  // namespace drive
