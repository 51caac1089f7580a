// The open-file dialog, driven from a timer while it runs in this process.
#include <windows.h>

#include <dlgs.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "window_test_support.h"
#include "windows/main_window.h"
#include "windows/open_file_dialog.h"
#include "windows/unique_handle.h"
#include "windows/wide_text.h"

namespace rss::win {
namespace {

// The dialog is found by this title and also opened with it, so both uses must agree.
constexpr wchar_t kTitle[] = L"Select SQL Script File";

std::wstring TempFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    // GetTempPathW returns the folder with a trailing backslash, which the path built in the
    // second test relies on.
    GetTempPathW(MAX_PATH + 1, path);
    return path;
}

std::wstring CurrentFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    GetCurrentDirectoryW(MAX_PATH + 1, path);
    return path;
}

// What the dialog showed, read while it was up.
struct Seen {
    HWND owner = nullptr;
    std::wstring file_type;
};

class OpenFileDialogTest : public testing::Test {
protected:
    // The main window is shown first; the cancel test expects it to own the dialog.
    void SetUp() override { main_window_.Show(main_events_); }

    // Runs the dialog; when it is up, notes what it shows, types `file_name` (if any) and presses
    // OK, or Cancel when there is none.
    Text Pick(const std::wstring& file_name) {
        // The first lambda returns false until the dialog is visible, and true once it has posted
        // OK or Cancel; the second posts Cancel to any dialog with this title still up.
        test::LoopDriver driver(
            [&] {
                HWND dialog = FindWindowW(L"#32770", kTitle);
                if (dialog == nullptr || !IsWindowVisible(dialog)) {
                    return false;
                }
                seen_.owner = GetWindow(dialog, GW_OWNER);
                seen_.file_type = test::TextOf(GetDlgItem(dialog, cmb1));
                if (file_name.empty()) {
                    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                    return true;
                }
                // Some dialog layouts have the file-name edit edt1, others the combo cmb13;
                // whichever exists gets the name.
                HWND name_box = GetDlgItem(dialog, edt1);
                if (name_box == nullptr) {
                    name_box = GetDlgItem(dialog, cmb13);
                }
                SetWindowTextW(name_box, file_name.c_str());
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                return true;
            },
            [] {
                if (HWND dialog = FindWindowW(L"#32770", kTitle)) {
                    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                }
            });
        // The filter "sql|*.sql" is why the file-type combo is expected to show "sql".
        return picker_.PickFileToOpen(u"sql|*.sql", FromWide(kTitle));
    }

    MainWindow main_window_{GetModuleHandleW(nullptr)};
    test::NullMainWindowEvents main_events_;
    OpenFileDialog picker_;
    Seen seen_;
};

TEST_F(OpenFileDialogTest, CancelGivesTheEmptyText) {
    EXPECT_EQ(Pick(L""), Text());
    EXPECT_EQ(seen_.owner, main_window_.window());
    EXPECT_EQ(seen_.file_type, L"sql");
}

TEST_F(OpenFileDialogTest, GivesThePickedFilesFullPathAndLeavesTheCurrentFolder) {
    const std::wstring folder = TempFolder();
    const std::wstring path = folder + L"pick me.sql";
    {
        // The inner scope closes the handle before picking, so the file exists but is not held
        // open.
        const UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file);
    }
    const std::wstring before = CurrentFolder();
    EXPECT_EQ(Pick(path), FromWide(path));
    // Picking must not move the process's current folder.
    EXPECT_EQ(CurrentFolder(), before);
    DeleteFileW(path.c_str());
}

}  // namespace
}  // namespace rss::win
