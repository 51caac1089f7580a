#pragma once

#include <windows.h>

#include <string>

// What a program that drives RunSqlScript.exe for a script (the demo, the benchmark's sessions) tells
// the script that reads its output, and how it leaves when a step goes wrong.
namespace e2e {

// One line in UTF-8 on standard output, flushed at once: the reader follows it as it comes.
void Say(const std::wstring& line);
// A box's text on one line: CR dropped, LF shown as \n.
std::wstring OneLine(const std::wstring& text);
// Says what went wrong and the program's windows, with the text of its dialogs; returns 1.
int FailSession(const std::wstring& what, DWORD process_id);

// Ends the program if the session leaves it running: it must not hold the company open for the next.
class ProgramGuard {
public:
    explicit ProgramGuard(HANDLE process) : process_(process) {}
    ProgramGuard(const ProgramGuard&) = delete;
    ProgramGuard& operator=(const ProgramGuard&) = delete;
    ~ProgramGuard();

private:
    HANDLE process_;
};

}  // namespace e2e
