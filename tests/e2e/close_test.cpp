// The two ways out of the main window: Close, which has the host close the company after the window
// is gone, and the close box, which ends the program without the host's close.
#include <windows.h>

#include <ostream>

#include "end_to_end_test.h"

namespace e2e {
namespace {

using CloseTest = EndToEndTest;

TEST_F(CloseTest, CloseHasTheHostCloseTheCompanyOnceAndEnds) {
    MakeCompany();
    Start();
    const HWND main_window = session().MainWindow();

    const std::set<HWND> seen = PressAndWatchTheEnd(main_window, kCloseId);

    ExpectEnds(0);
    EXPECT_EQ(seen, std::set<HWND>{main_window}) << "another window appeared";
    EXPECT_EQ(JournalLinesWith(L"CloseCompany"),
              std::vector<std::wstring>{L"host Application#1 CloseCompany method|get() -> ok"});
    EXPECT_EQ(Query(L"SELECT ActivityCounter FROM [User] WHERE UserName = 'Admin'"), L"0")
        << "still logged in";
}

// The order seen from outside: a CloseCompany that fails stops the program in a box, at which moment
// the main window must be gone already.
TEST_F(CloseTest, TheMainWindowIsGoneBeforeTheHostIsAskedToClose) {
    MakeCompany(
        CompanySetup{{}, {{L"Admin", L"", 0}}, {L"Application.CloseCompany=0x80040304 Cannot close now."}});
    Start();
    const HWND main_window = session().MainWindow();

    Click(ChildById(main_window, kCloseId));
    HWND box = session().WaitForMessageBox(L"Run SQL Script");
    ASSERT_NE(box, nullptr) << Printable(session().DescribeWindows());

    EXPECT_FALSE(IsWindow(main_window)) << "the main window was still there when the host was asked to close";
    EXPECT_EQ(
        JournalLinesWith(L"CloseCompany"),
        std::vector<std::wstring>{
            L"host Application#1 CloseCompany method|get() -> failed 0x80040304 \"Cannot close now.\""});
    const MessageBoxContent seen = ReadMessageBox(box);
    EXPECT_EQ(seen.text, L"Run-time error '-2147220732 (80040304)':\r\n\r\nCannot close now.");
    EXPECT_EQ(seen.icon, BoxIcon::kError);
    Answer(box, IDOK);
    ExpectEnds(1);
}

struct CloseBoxCase {
    const char* name;
    UINT message;
    WPARAM wparam;
};

void PrintTo(const CloseBoxCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class CloseBoxTest : public EndToEndTest, public testing::WithParamInterface<CloseBoxCase> {};

TEST_P(CloseBoxTest, EndsTheProgramWithoutTheHostsClose) {
    MakeCompany();
    Start();
    const HWND main_window = session().MainWindow();

    PostMessageW(main_window, GetParam().message, GetParam().wparam, 0);

    ExpectEnds(0);
    EXPECT_TRUE(JournalLinesWith(L"CloseCompany").empty());
    // The host's server ended without CloseCompany, which leaves the user counted in, as the real one.
    EXPECT_EQ(Query(L"SELECT ActivityCounter FROM [User] WHERE UserName = 'Admin'"), L"1");
}

INSTANTIATE_TEST_SUITE_P(Ways,
                         CloseBoxTest,
                         testing::Values(CloseBoxCase{"WmClose", WM_CLOSE, 0},
                                         CloseBoxCase{"ScClose", WM_SYSCOMMAND, SC_CLOSE}),
                         [](const testing::TestParamInfo<CloseBoxCase>& test) { return test.param.name; });

}  // namespace
}  // namespace e2e
