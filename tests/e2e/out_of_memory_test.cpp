// A script whose one piece is larger than the 32-bit program's memory can hold as text: the run ends with
// the runtime's out-of-memory box before the piece runs, and the program with it. (A script of many short
// pieces runs however large it is: it is held a piece at a time.)
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script_session_test.h"
#include "windows/unique_handle.h"

namespace e2e {
namespace {

// One piece of this many bytes of ASCII, held as text, takes twice as many bytes in one block, and those
// do not fit in the address space of a 32-bit program.
constexpr std::uint64_t kScriptBytes = std::uint64_t{3} << 29;

bool WriteRepeated(const std::wstring& path, const std::string& line, std::uint64_t total) {
    const rss::win::UniqueFileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return false;
    }
    std::string chunk;
    while (chunk.size() < (std::size_t{8} << 20)) {
        chunk += line;
    }
    for (std::uint64_t written = 0; written < total; written += chunk.size()) {
        DWORD done = 0;
        if (!WriteFile(file.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &done, nullptr) ||
            done != chunk.size()) {
            return false;
        }
    }
    return true;
}

class OutOfMemoryTest : public ScriptSessionTest {
protected:
    void SetUp() override {
        ScriptSessionTest::SetUp();
        MakeCompany();
        script_ = standin::test::WorldFolder() + L"\\" + name_ + L"\\large.sql";
    }

    void TearDown() override {
        ::DeleteFileW(script_.c_str());
        ScriptSessionTest::TearDown();
    }

    std::wstring script_;
};

TEST_F(OutOfMemoryTest, APieceTooLargeForMemoryEndsWithTheOutOfMemoryBoxAndRunsNothing) {
    if (kProgramIs64Bit) {
        GTEST_SKIP() << "a 64-bit program holds this piece";
    }
    // No ";" anywhere: the whole script is one statement.
    ASSERT_TRUE(WriteRepeated(script_, "UPDATE Item SET Quantity = Quantity + 1\r\n", kScriptBytes));
    OpenMainWindow();
    Browse(script_);

    session().PressRun();
    const HWND box = session().WaitForMessageBox(kProgramTitle, std::chrono::seconds(120));
    ASSERT_NE(box, nullptr) << Printable(session().DescribeWindows());
    const MessageBoxContent seen = ReadMessageBox(box);
    EXPECT_EQ(seen.text, L"Run-time error '7':\r\n\r\nOut of memory");
    EXPECT_EQ(seen.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(seen.icon, BoxIcon::kError);
    PressAndWatchTheEnd(box, IDOK);

    ExpectEnds(1);
    EXPECT_TRUE(JournalLinesWith(L" Execute ").empty()) << "a statement ran";
    EXPECT_EQ(Query(L"SELECT Quantity FROM Item WHERE ItemCode = 'A100'"), L"50");
}

}  // namespace
}  // namespace e2e
