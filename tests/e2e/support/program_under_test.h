#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "windows/unique_handle.h"

// RunSqlScript.exe started as a user starts it, and watched from outside.
namespace e2e {

// The build folder that holds RunSqlScript.exe, found from this test program's own location.
std::wstring BuildFolder();

class ProgramUnderTest {
public:
    ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
    // Ends the process if a test left it running.
    ~ProgramUnderTest();

    DWORD process_id() const { return process_id_; }
    bool IsRunning() const;
    // The exit code once it has ended within the timeout.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    rss::win::UniqueHandle process_;
    DWORD process_id_ = 0;
};

}  // namespace e2e
