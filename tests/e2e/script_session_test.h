#pragma once

// A user's session with a script: the main window, Browse through the real open-file dialog, Run and
// the box it ends with, Close.
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "common/files.h"
#include "end_to_end_test.h"

namespace e2e {

inline constexpr char kSeparator[] = "////////////////////////////////////// ";

class ScriptSessionTest : public EndToEndTest {
protected:
    static void WriteBytes(const std::wstring& path, const std::string& bytes) {
        ::DeleteFileW(path.c_str());
        ASSERT_TRUE(standin::AppendToFile(path, bytes)) << "cannot write a test file";
    }

    static std::optional<std::string> ReadBytes(const std::wstring& path) {
        return standin::ReadWholeFile(path);
    }

    HWND OpenMainWindow() {
        Start();
        HWND main_window = program().WaitForMainWindow();
        EXPECT_NE(main_window, nullptr) << DescribeWindows(program().process_id());
        return main_window;
    }

    // Browse, the open-file dialog answered with `path`; the path label then shows it.
    void Browse(HWND main_window, const std::wstring& path) {
        Click(ChildById(main_window, kBrowseId));
        HWND dialog = program().WaitForDialog(L"Select SQL Script File");
        ASSERT_NE(dialog, nullptr) << DescribeWindows(program().process_id());
        PickFile(dialog, path);
        HWND label = ChildById(main_window, kLabel1Id);
        EXPECT_TRUE(WaitUntil([&] { return WindowText(label) == path; }))
            << "the path label shows " << Printable(WindowText(label));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "the open-file dialog stayed";
    }

    // Run, and the box it ends with, answered; a long script may take its time.
    MessageBoxContent Run(HWND main_window, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        Click(ChildById(main_window, kRunId));
        HWND box = program().WaitForMessageBox(L"Run SQL Script", timeout);
        if (box == nullptr) {
            ADD_FAILURE() << "no box after Run; " << DescribeWindows(program().process_id());
            return {};
        }
        const MessageBoxContent seen = ReadMessageBox(box);
        Answer(box, IDOK);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "the box stayed";
        return seen;
    }

    void Close(HWND main_window) {
        Click(ChildById(main_window, kCloseId));
        ExpectEnds(0);
    }
};

}  // namespace e2e
