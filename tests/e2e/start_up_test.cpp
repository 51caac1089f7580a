// Start-up as a user meets it: the company that Stockmere used last is opened and the main window
// shows; without one, the user is sent to Stockmere.
#include <windows.h>

#include "end_to_end_test.h"

namespace e2e {
namespace {

using StartUpTest = EndToEndTest;

// One control the main window should have: its id, its text and where it should sit.
struct Placement {
    int id;
    const wchar_t* text;
    RECT rect;  // left, top, right, bottom in the client area, at 96 DPI
};

// Builds a RECT from a position and a size; for example At(400, 64, 81, 25) gives right 481 and
// bottom 89.
RECT At(int left, int top, int width, int height) {
    return RECT{left, top, left + width, top + height};
}

// Position and size are compared one by one, so a failure says which measure differs. Each failure
// is labelled with the control's text.
void ExpectRect(HWND control, const RECT& expected, const wchar_t* what) {
    const RECT seen = RectInParentClient(control);
    EXPECT_EQ(seen.left, expected.left) << Printable(what);
    EXPECT_EQ(seen.top, expected.top) << Printable(what);
    EXPECT_EQ(seen.right - seen.left, expected.right - expected.left) << Printable(what);
    EXPECT_EQ(seen.bottom - seen.top, expected.bottom - expected.top) << Printable(what);
}

int ScreenDpi() {
    // The screen's horizontal logical DPI, read from the screen DC, which is released before
    // returning.
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

TEST_F(StartUpTest, OpensTheLastCompanyAndShowsTheMainWindow) {
    // The pixel positions below hold only at 96 DPI, so the test stops here instead of reporting
    // every control as misplaced.
    ASSERT_EQ(ScreenDpi(), 96) << "the layout below is given at 96 DPI";
    MakeCompany();
    Start();
    const HWND main_window = session().MainWindow();

    // By the time the window shows, the host has seen only the calls that open the company, and
    // nothing more.
    EXPECT_EQ(Journal(), OpenedJournal());
    // A counter of 1 shows that the company is held open while the window is up.
    EXPECT_EQ(Query(L"SELECT ActivityCounter FROM [User] WHERE UserName = 'Admin'"), L"1");

    EXPECT_EQ(WindowText(main_window), L"Run SQL Script");
    const SIZE client = ClientSize(main_window);
    EXPECT_EQ(client.cx, 503);
    EXPECT_EQ(client.cy, 153);
    const Placement kControls[] = {
        {kLabel2Id, L"Select a file:", At(392, 32, 89, 17)}, {kLabel1Id, L"", At(16, 64, 361, 25)},
        {kBrowseId, L"Browse", At(400, 64, 81, 25)},         {kRunId, L"Run", At(304, 120, 81, 25)},
        {kCloseId, L"Close", At(400, 120, 81, 25)},
    };
    for (const Placement& control : kControls) {
        HWND child = ChildById(main_window, control.id);
        // A missing control stops the test, since the next lines would use a null handle.
        ASSERT_NE(child, nullptr) << "control " << control.id;
        EXPECT_EQ(WindowText(child), control.text);
        ExpectRect(child, control.rect, control.text);
    }
    HWND browse = ChildById(main_window, kBrowseId);
    // Focus is polled because it may arrive only after the window has appeared.
    EXPECT_TRUE(WaitUntil([&] { return FocusedWindow(main_window) == browse; })) << "Browse has no focus";

    Click(ChildById(main_window, kCloseId));
    ExpectEnds(0);
}

TEST_F(StartUpTest, ACompanyLookupThatFailsStillOpensTheMainWindow) {
    // The setup makes the host's company lookup fail; the journal line below records the call and
    // the failure that came back.
    MakeCompany(CompanySetup{{}, {{L"Admin", L"", 0}}, {L"Application.company=0x80040304 No such company."}});
    Start();
    const HWND main_window = session().MainWindow();
    EXPECT_EQ(JournalLinesWith(L"Application#1 company "),
              std::vector<std::wstring>{L"host Application#1 company method|get(BSTR&:\"SM1\") -> failed "
                                        L"0x80040304 \"No such company.\""});
    // #32770 is the class of dialogs and message boxes, so none showing means the failed lookup
    // was not put before the user.
    EXPECT_TRUE(TopWindows(session().process_id(), L"#32770").empty()) << "a box or dialog appeared";

    Click(ChildById(main_window, kCloseId));
    ExpectEnds(0);
}

TEST_F(StartUpTest, WithoutLastCompanyFileSendsTheUserToStockmereAndEnds) {
    // With no last-company value there is no company to open: a single box must be the only
    // window, and the journal stays empty because the host is never started.
    SetLastCompanyFile(std::nullopt);
    Start();
    HWND box = session().WaitForMessageBox(L"SM Utility");
    ASSERT_NE(box, nullptr) << "no message box appeared";
    EXPECT_EQ(TopWindows(session().process_id()), std::vector<HWND>{box}) << "another window is shown";
    const MessageBoxContent seen = ReadMessageBox(box);
    EXPECT_EQ(seen.text, L"Please run Stockmere before running this utility");
    EXPECT_EQ(seen.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(seen.icon, BoxIcon::kInformation);

    Answer(box, IDOK);
    ExpectEnds(0);
    EXPECT_TRUE(Journal().empty()) << "the host was started";
}

}  // namespace
}  // namespace e2e
