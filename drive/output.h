#pragma once

#include <string>

// What a program that drives RunSqlScript.exe for a script (the demo, the benchmark, the fault checks)
// tells the script that reads its output.
namespace drive {

// One line in UTF-8 on standard output, flushed at once: the reader follows it as it comes.
void Say(const std::wstring& line);
// A text on one line: CR dropped, LF shown as \n.
std::wstring OneLine(const std::wstring& text);
// UTF-8, for the messages of tests and exceptions.
std::string Utf8(const std::wstring& text);

}  // namespace drive
