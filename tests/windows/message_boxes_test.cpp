/*
 * Runs MessageBoxes::Show on the test thread while a second "user" thread waits for a visible
 * standard dialog on that thread, reads it with ReadMessageBox into seen_, and posts clicks to one
 * button until the box closes. Show blocks until then, so the returned Answer and seen_ are
 * checked only after the user thread is joined. The parameterised cases pair each button set and
 * icon with the button ids, default button, icon name and answer expected for the clicked button.
 * Two further tests check which window, if any, owns the box.
 */
#include "windows/message_boxes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "case_name.h"
#include "message_box_probe.h"

namespace rss::win {
namespace {

using test::MessageBoxSeen;
using test::ReadMessageBox;

// Returning FALSE stops EnumThreadWindows at the first visible window of the standard dialog
// class, which is stored through the pointer passed as LPARAM.
BOOL CALLBACK TakeVisibleDialog(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && test::ClassOf(window) == L"#32770") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Null while the thread has no visible dialog yet, so callers poll.
HWND FindVisibleDialogOf(DWORD thread_id) {
    HWND found = nullptr;
    EnumThreadWindows(thread_id, TakeVisibleDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Shows a box on this thread while a second thread reads it and clicks one of its buttons, as a
// user would.
class MessageBoxesTest : public testing::Test {
protected:
    Answer ShowAndClick(TextView text, TextView title, Buttons buttons, Icon icon, int click) {
        const DWORD thread_id = GetCurrentThreadId();
        // Set only when Show throws, so the user thread stops waiting for a box that will never
        // appear; atomic because both threads read or write it.
        std::atomic<bool> stop = false;
        std::thread user([&] {
            HWND box = nullptr;
            while (!stop && (box = FindVisibleDialogOf(thread_id)) == nullptr) {
                Sleep(20);
            }
            // Still null here only when stop was set before any box showed.
            if (box == nullptr) {
                return;
            }
            // Written on the user thread and read by the test only after join, which orders the
            // two accesses.
            seen_ = ReadMessageBox(box);
            // A click that comes while the box is still being set up can be lost under Wine: the
            // user clicks again until the box is gone.
            while (!stop && IsWindow(box)) {
                // Posted rather than sent, so the user thread never blocks on the box's thread,
                // which is inside Show's modal loop.
                PostMessageW(GetDlgItem(box, click), BM_CLICK, 0, 0);
                // Waits up to 25 × 20 ms = 500 ms for the box to go before clicking again.
                for (int wait = 0; wait < 25 && IsWindow(box); ++wait) {
                    Sleep(20);
                }
            }
        });
        Answer answer = Answer::kOk;
        try {
            answer = boxes_.Show(text, title, buttons, icon);
        } catch (...) {
            stop = true;
            user.join();
            throw;
        }
        user.join();
        return answer;
    }

    MessageBoxes boxes_;
    MessageBoxSeen seen_;
};

struct BoxCase {
    const char* name;
    Buttons buttons;
    Icon icon;
    int click;
    Answer answer;
    std::vector<int> shown_buttons;
    const wchar_t* shown_icon;
};

// Lets GoogleTest print a failing case by its name instead of its raw bytes.
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class MessageBoxesCaseTest : public MessageBoxesTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxesCaseTest, ShowsButtonsAndIconAndReturnsTheClickedButton) {
    const BoxCase& c = GetParam();
    // Latin, Cyrillic, a dash and CRLF check that the text reaches the box unchanged as wide
    // characters.
    const Answer answer =
        ShowAndClick(u"Zeile 1\r\nСтрока 2", u"Titel – заголовок", c.buttons, c.icon, c.click);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seen_.text, L"Zeile 1\r\nСтрока 2");
    EXPECT_EQ(seen_.title, L"Titel – заголовок");
    EXPECT_EQ(seen_.buttons, c.shown_buttons);
    // The first listed button must be the default one.
    EXPECT_EQ(seen_.default_button, c.shown_buttons.front());
    EXPECT_EQ(seen_.icon, c.shown_icon);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    MessageBoxesCaseTest,
    testing::Values(
        BoxCase{"OkInformation", Buttons::kOk, Icon::kInformation, IDOK, Answer::kOk, {IDOK}, L"information"},
        BoxCase{"OkCritical", Buttons::kOk, Icon::kCritical, IDOK, Answer::kOk, {IDOK}, L"error"},
        BoxCase{"OkWarning", Buttons::kOk, Icon::kWarning, IDOK, Answer::kOk, {IDOK}, L"warning"},
        BoxCase{"OkNoIcon", Buttons::kOk, Icon::kNone, IDOK, Answer::kOk, {IDOK}, L"none"},
        BoxCase{"YesNoQuestionYes",
                Buttons::kYesNo,
                Icon::kQuestion,
                IDYES,
                Answer::kYes,
                {IDYES, IDNO},
                L"question"},
        BoxCase{"YesNoQuestionNo",
                Buttons::kYesNo,
                Icon::kQuestion,
                IDNO,
                Answer::kNo,
                {IDYES, IDNO},
                L"question"}),
    CaseName());

// The test thread has no window of its own here, so nothing can own the box.
TEST_F(MessageBoxesTest, WithoutWindowsTheBoxHasNoOwner) {
    ShowAndClick(u"text", u"title", Buttons::kOk, Icon::kNone, IDOK);
    EXPECT_EQ(seen_.owner, nullptr);
}

TEST_F(MessageBoxesTest, TheActiveWindowOwnsTheBox) {
    HWND window = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    // The assertion below makes sure the window really became active before the box is shown.
    SetActiveWindow(window);
    ASSERT_EQ(GetActiveWindow(), window);

    ShowAndClick(u"text", u"title", Buttons::kOk, Icon::kNone, IDOK);

    EXPECT_EQ(seen_.owner, window);
    DestroyWindow(window);
}

}  // namespace
}  // namespace rss::win
