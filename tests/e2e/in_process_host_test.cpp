// A host whose automation server is a DLL: the 32-bit program loads the 32-bit host into its own process
// and runs a script through it; a 64-bit program cannot load it and ends at start with the box of a
// failed object creation, which is why users of such a host take the 32-bit program.
#include <windows.h>

#include <tlhelp32.h>

#include <set>
#include <string>
#include <vector>

#include "script_session_test.h"
#include "windows/equals_ignoring_case.h"
#include "windows/unique_handle.h"

namespace e2e {
namespace {

// The box of a program that could not create the host's object because its class is not registered
// for the program's machine (0x80040154).
constexpr wchar_t kFailedCreationBoxText[] =
    L"Run-time error '429':\r\n\r\nActiveX component can't create object";

bool ProcessHasModule(DWORD process_id, const std::wstring& name) {
    // A snapshot's failure is INVALID_HANDLE_VALUE, as a file's.
    const rss::win::UniqueFileHandle snapshot(
        CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, process_id));
    if (!snapshot) {
        return false;
    }
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    for (BOOL more = Module32FirstW(snapshot.Get(), &module); more;
         more = Module32NextW(snapshot.Get(), &module)) {
        if (rss::win::EqualsIgnoringCase(module.szModule, name)) {
            return true;
        }
    }
    return false;
}

class InProcessHostTest : public ScriptSessionTest {
protected:
    void SetUp() override {
        ScriptSessionTest::SetUp();
        ASSERT_TRUE(RegisterHostServer(HostStandInFolder() + L"\\standin_host_inproc.dll"));
        MakeCompany();
    }

    void TearDown() override {
        ScriptSessionTest::TearDown();
        EXPECT_TRUE(RegisterHostServer(HostStandInFolder() + L"\\standin_host.exe"))
            << "the host's local server could not be registered again";
    }
};

TEST_F(InProcessHostTest, TheThirtyTwoBitProgramRunsAScriptThroughTheHostInItsOwnProcess) {
    if (kProgramIs64Bit) {
        GTEST_SKIP() << "a 64-bit program cannot load the 32-bit host";
    }
    const std::wstring script = standin::test::WorldFolder() + L"\\" + name_ + L"\\fix.sql";
    const std::wstring log = script.substr(0, script.size() - 4) + L".log";
    ::DeleteFileW(log.c_str());
    WriteBytes(script,
               "UPDATE Item SET Price = 12.5 WHERE ItemCode = 'A100';\r\n"
               "DELETE FROM Nowhere;\r\n"
               "INSERT INTO Customer VALUES ('C009', 'Quay Traders', 'Hull');\r\n");
    OpenMainWindow();
    EXPECT_TRUE(ProcessHasModule(session().process_id(), L"standin_host_inproc.dll"));
    EXPECT_FALSE(HostServerRunning()) << "a host server was started";

    Browse(script);
    const MessageBoxContent box = Run();

    EXPECT_EQ(box.text, LogWrittenText(log));
    EXPECT_EQ(ReadBytes(log), std::string("SQL Statement:\r\nDELETE FROM Nowhere\r\nError:"
                                          "[SQLite]no such table: Nowhere (1)") +
                                  kSeparator + "\r\n\r\n");
    EXPECT_EQ(Query(L"SELECT Price FROM Item WHERE ItemCode = 'A100'"), L"12.5");
    EXPECT_EQ(Query(L"SELECT Name FROM Customer WHERE CustomerCode = 'C009'"), L"Quay Traders");
    EXPECT_EQ(JournalLinesWith(L"host Connection#1 Execute ").size(), 4u)
        << "three statements and the line break after the last";
    Close();
    EXPECT_EQ(JournalLinesWith(L"host Application#1 CloseCompany ").size(), 1u);
}

TEST_F(InProcessHostTest, TheSixtyFourBitProgramEndsAtStartWithTheBoxOfAFailedCreation) {
    if (!kProgramIs64Bit) {
        GTEST_SKIP() << "the 32-bit program loads the 32-bit host";
    }
    Start();
    const HWND box = session().WaitForMessageBox(L"Run SQL Script");
    ASSERT_NE(box, nullptr) << Printable(session().DescribeWindows());
    const MessageBoxContent seen = ReadMessageBox(box);
    EXPECT_EQ(seen.text, kFailedCreationBoxText);
    EXPECT_EQ(seen.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(seen.icon, BoxIcon::kError);

    const std::set<HWND> shown = PressAndWatchTheEnd(box, IDOK);

    ExpectEnds(1);
    EXPECT_EQ(shown, std::set<HWND>{box}) << "another window appeared";
    EXPECT_TRUE(JournalLinesWith(L"host ").empty()) << "the host was reached";
    EXPECT_FALSE(HostServerRunning()) << "a host server was started";
}

}  // namespace
}  // namespace e2e
