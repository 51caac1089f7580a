#pragma once

#include <chrono>
#include <optional>
#include <string>

// The stand-ins' side of an end-to-end run: the company Stockmere used last and the host server.
namespace e2e {

// HKCU\Software\Ferncastle\LastCompanyFile; nothing deletes the value.
std::optional<std::wstring> LastCompanyFile();
void SetLastCompanyFile(const std::optional<std::wstring>& path);

// Whether the host stand-in's server process is running (it records its id while it serves).
bool HostServerRunning();
// Waits for the host server to end by itself; true when none runs.
bool WaitForHostServerEnd(std::chrono::milliseconds timeout = std::chrono::seconds(30));
// Ends a host server left behind, as standin_host.exe /Stop does.
void StopHostServer();

}  // namespace e2e
