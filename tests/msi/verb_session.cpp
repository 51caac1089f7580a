// The verb "Run SQL Script" on a .sql file, run as the shell runs it: the verb's command read from the
// registry, %1 replaced by the file's full path, and the command line started as it stands in the
// file's folder. Then the program's main window and the path it shows, Close and the exit code.
//
//   rss_msi_verb_session.exe <script>
//
// Prints "COMMAND <the command line started>", "LABEL <the main window's path>" and "EXIT <code>";
// exits with 0 when the session went through, 1 otherwise (after "FAILED: " and why).
#include <windows.h>

#include <string>

#include "output.h"
#include "user_session.h"

namespace {

constexpr wchar_t kVerbCommandKey[] = L"SystemFileAssociations\\.sql\\shell\\RunSqlScript\\command";

std::wstring VerbCommand() {
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CLASSES_ROOT, kVerbCommandKey, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS) {
        throw drive::SessionError(L"the verb's command is not in the registry", L"no windows");
    }
    std::wstring command(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CLASSES_ROOT, kVerbCommandKey, nullptr, RRF_RT_REG_SZ, nullptr, command.data(),
                     &bytes) != ERROR_SUCCESS) {
        throw drive::SessionError(L"the verb's command could not be read", L"no windows");
    }
    command.resize(command.find(L'\0'));
    return command;
}

std::wstring WithFile(std::wstring command, const std::wstring& file) {
    for (size_t at = command.find(L"%1"); at != std::wstring::npos;
         at = command.find(L"%1", at + file.size())) {
        command.replace(at, 2, file);
    }
    return command;
}

std::wstring FolderOf(const std::wstring& file) {
    return file.substr(0, file.find_last_of(L'\\'));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        drive::Say(L"usage: rss_msi_verb_session.exe <script>");
        return 2;
    }
    const std::wstring script = argv[1];
    return drive::ReportSession([&] {
        const std::wstring command = WithFile(VerbCommand(), script);
        drive::Say(L"COMMAND " + command);
        drive::UserSession session(drive::CommandLine{command}, FolderOf(script));
        drive::Say(L"LABEL " + drive::WindowText(drive::ChildById(session.MainWindow(), drive::kLabel1Id)));
        drive::Say(L"EXIT " + std::to_wstring(session.Close()));
    });
}
