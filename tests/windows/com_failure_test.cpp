/*
 * Checks how Windows failure codes become Failure values. An HRESULT keeps all 32 bits as its
 * number, and a Win32 code is numbered as its HRESULT form. Descriptions come from SystemMessage
 * with no trailing line break, and ThrowIfFailed raises only for failing codes.
 */
#include "windows/com_failure.h"

#include <gtest/gtest.h>

namespace rss::win {
namespace {

// True when the last character is a carriage return or line feed; empty text gives false.
bool EndsWithLineBreak(const Text& text) {
    return !text.empty() && (text.back() == u'\n' || text.back() == u'\r');
}

TEST(ComFailureTest, HresultKeepsAllItsBits) {
    const Failure failure = FailureFromHresult(E_NOTIMPL);
    EXPECT_EQ(failure.number(), 0x80004001u);
    EXPECT_FALSE(failure.description().empty());
    EXPECT_FALSE(EndsWithLineBreak(failure.description()));
}

TEST(ComFailureTest, Win32ErrorIsNumberedAsHresultWithItsOwnText) {
    const Failure failure = FailureFromWin32(ERROR_FILE_NOT_FOUND);
    // HRESULT_FROM_WIN32 sets the failure bit and facility 7 over the Win32 code, so code 2
    // becomes 0x80070002.
    EXPECT_EQ(failure.number(), 0x80070002u);
    EXPECT_EQ(failure.description(), SystemMessage(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(failure.description().empty());
    EXPECT_FALSE(EndsWithLineBreak(failure.description()));
}

TEST(ComFailureTest, Win32ErrorAsHresultHasTheSameText) {
    EXPECT_EQ(SystemMessage(static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED))),
              SystemMessage(ERROR_ACCESS_DENIED));
}

TEST(ComFailureTest, CodeWithoutSystemTextHasEmptyDescription) {
    // A code the system has no message for gives an empty description rather than a failure.
    const Failure failure = FailureFromHresult(static_cast<HRESULT>(0x80040202));
    EXPECT_EQ(failure.number(), 0x80040202u);
    EXPECT_EQ(failure.description(), u"");
}

TEST(ComFailureTest, LastErrorIsTaken) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    // ERROR_PATH_NOT_FOUND is 3, so the thread's last error must come out as 0x80070003.
    EXPECT_EQ(LastWin32Failure().number(), 0x80070003u);
}

TEST(ComFailureTest, SuccessIsNotRaised) {
    EXPECT_NO_THROW(ThrowIfFailed(S_OK));
    // S_FALSE is a success code, because only codes with the top bit set count as failures.
    EXPECT_NO_THROW(ThrowIfFailed(S_FALSE));
    EXPECT_THROW(ThrowIfFailed(E_FAIL), Failure);
}

}  // namespace
}  // namespace rss::win
