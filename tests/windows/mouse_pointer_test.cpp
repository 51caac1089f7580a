/*
 * Checks that MousePointer switches the cursor at once between the wait and arrow cursors, that
 * HourglassShown reports the last choice, and that this state is shared by separate MousePointer
 * objects.
 */
#include "windows/mouse_pointer.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace rss::win {
namespace {

TEST(MousePointerTest, HourglassIsShownAtOnceAndRemembered) {
    MousePointer pointer;
    pointer.SetHourglass();
    EXPECT_TRUE(HourglassShown());
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));

    pointer.SetDefault();
    EXPECT_FALSE(HourglassShown());
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST(MousePointerTest, StateIsSharedByEveryPointer) {
    MousePointer first;
    MousePointer second;
    first.SetHourglass();
    EXPECT_TRUE(HourglassShown());
    second.SetDefault();
    EXPECT_FALSE(HourglassShown());
}

}  // namespace
}  // namespace rss::win
