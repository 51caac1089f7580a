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

// What the final box says when failures went to the log at `log`.
inline std::wstring LogWrittenText(const std::wstring& log) {
    return L"Errors were copied to a log file.  Please see " + log +
           L" for details.\r\nNOTE: Certain errors are expected.";
}

class ScriptSessionTest : public EndToEndTest {
protected:
    static void WriteBytes(const std::wstring& path, const std::string& bytes) {
        ::DeleteFileW(path.c_str());
        ASSERT_TRUE(standin::AppendToFile(path, bytes)) << "cannot write a test file";
    }

    static std::optional<std::string> ReadBytes(const std::wstring& path) {
        return standin::ReadWholeFile(path);
    }

    HWND OpenMainWindow() { return Start().MainWindow(); }

    // Browse, the open-file dialog answered with `path`; the path label then shows it as it stands.
    void Browse(const std::wstring& path) {
        session().Browse(path);
        EXPECT_EQ(WindowText(ChildById(session().MainWindow(), kLabel1Id)), path);
    }

    // Run, and the box it ends with, answered; a long script may take its time.
    MessageBoxContent Run(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        const MessageBoxContent seen = session().Run(timeout);
        session().Ok(seen);
        return seen;
    }

    void Close() { EXPECT_EQ(session().Close(), 0u); }
};

}  // namespace e2e
