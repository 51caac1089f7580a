// Starts the built program as a user would and drives it from outside, through its windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "message_box_probe.h"
#include "windows/registry_reader.h"
#include "windows/unique_handle.h"
#include "windows/wide_text.h"

namespace rss::win {
namespace {

using testing_support::ClassOf;
using testing_support::MessageBoxSeen;
using testing_support::ReadMessageBox;

// Each wait loop steps by kPollMs, so it polls at most 60000 / 20 = 3000 times.
constexpr DWORD kGiveUpMs = 60000;  // only so that a broken program cannot hang the run
constexpr DWORD kPollMs = 20;
constexpr wchar_t kFerncastleKey[] = L"Software\\Ferncastle";
constexpr wchar_t kLastCompanyFile[] = L"LastCompanyFile";

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    // The program is looked for beside the test executable.
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"RunSqlScript.exe";
}

// EnumWindows sees only top-level windows, so child controls are never listed.
std::vector<HWND> VisibleWindowsOf(DWORD process_id) {
    struct Search {
        DWORD process_id;
        std::vector<HWND> found;
    } search{process_id, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.process_id && IsWindowVisible(window)) {
                s.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Starts the program with no LastCompanyFile; whatever the prefix held there is put back afterwards,
// since other tests may rely on it.
class ProgramStartTest : public testing::Test {
protected:
    void SetUp() override {
        saved_last_company_ =
            ReadRegistryText(HKEY_CURRENT_USER, u"Software\\Ferncastle", u"LastCompanyFile");
        // Deletes the whole key, not just the value, so the program starts with nothing stored
        // there.
        RegDeleteTreeW(HKEY_CURRENT_USER, kFerncastleKey);
    }

    void TearDown() override {
        // A zero-timeout wait returning WAIT_TIMEOUT means the program still runs, so it is ended
        // with code 99 and waited for.
        if (process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.Get(), 99);
            WaitForSingleObject(process_.Get(), kGiveUpMs);
        }
        // Only a non-empty saved value is written back; otherwise the key stays deleted.
        if (!saved_last_company_.empty()) {
            const std::wstring value = ToWide(saved_last_company_);
            RegSetKeyValueW(HKEY_CURRENT_USER, kFerncastleKey, kLastCompanyFile, REG_SZ, value.c_str(),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        }
    }

    void Start() {
        // Quoted in case the path has spaces; CreateProcessW may write into the command line, so a
        // writable buffer is passed.
        std::wstring command_line = L"\"" + ProgramPath() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        ASSERT_TRUE(CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &started))
            << "cannot start RunSqlScript.exe: error " << GetLastError();
        process_.Reset(started.hProcess);
        // The thread handle is wrapped only so it is closed at once; the process handle is kept.
        const UniqueHandle thread(started.hThread);
        process_id_ = started.dwProcessId;
    }

    // The program's first visible dialog box; null if the program ends first.
    HWND WaitForBox() {
        // Windows are checked before each wait, so a box already up is returned without delay.
        for (DWORD waited = 0; waited < kGiveUpMs; waited += kPollMs) {
            for (HWND window : VisibleWindowsOf(process_id_)) {
                if (ClassOf(window) == L"#32770") {
                    return window;
                }
            }
            // The wait on the process is also the poll delay, and it ends early when the program
            // exits.
            if (WaitForSingleObject(process_.Get(), kPollMs) == WAIT_OBJECT_0) {
                return nullptr;
            }
        }
        return nullptr;
    }

    // Waits for the end, noting every visible window that shows up meanwhile.
    std::set<HWND> WaitForEnd() {
        std::set<HWND> seen;
        // Windows are collected before each wait, so any shown just before the exit are still
        // noted.
        for (DWORD waited = 0; waited < kGiveUpMs; waited += kPollMs) {
            for (HWND window : VisibleWindowsOf(process_id_)) {
                seen.insert(window);
            }
            if (WaitForSingleObject(process_.Get(), kPollMs) == WAIT_OBJECT_0) {
                break;
            }
        }
        return seen;
    }

    Text saved_last_company_;
    UniqueHandle process_;
    DWORD process_id_ = 0;
};

TEST_F(ProgramStartTest, WithoutLastCompanyFileItAsksForStockmereAndEnds) {
    Start();
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr) << "no message box appeared";
    // The box must be the program's only visible top-level window.
    EXPECT_EQ(VisibleWindowsOf(process_id_), std::vector<HWND>{box});

    const MessageBoxSeen seen = ReadMessageBox(box);
    EXPECT_EQ(seen.title, L"SM Utility");
    EXPECT_EQ(seen.text, L"Please run Stockmere before running this utility");
    EXPECT_EQ(seen.buttons, std::vector<int>{IDOK});
    EXPECT_EQ(seen.default_button, IDOK);
    EXPECT_EQ(seen.icon, L"information");
    EXPECT_EQ(seen.owner, nullptr);

    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    const std::set<HWND> windows = WaitForEnd();
    // WaitForEnd gives up after kGiveUpMs without reporting it, so this check catches a program
    // still running.
    ASSERT_EQ(WaitForSingleObject(process_.Get(), 0), WAIT_OBJECT_0) << "the program did not end";
    // Starts at 1 so a failed GetExitCodeProcess cannot pass as a clean exit.
    DWORD exit_code = 1;
    GetExitCodeProcess(process_.Get(), &exit_code);
    EXPECT_EQ(exit_code, 0u);
    // Every window seen while the program ended must be the box itself.
    for (HWND window : windows) {
        EXPECT_EQ(window, box) << "another window appeared";
    }
}

}  // namespace
}  // namespace rss::win
