/*
 * Tests ScopedBstr, which owns one BSTR. It checks that copies from Text or wide text keep their
 * full length, embedded nulls included, and that a null string reads as empty text. It also checks
 * that moves, Release and Reset pass ownership along, that Receive serves as a COM out-parameter,
 * and that Receive on a string still held stops the program.
 */
#include "windows/scoped_bstr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace rss::win {
namespace {

// Acts like a COM method filling an out BSTR: Release hands the string to the caller, so the
// temporary does not free it.
HRESULT ProduceString(BSTR* out) {
    *out = ScopedBstr(u"produced").Release();
    return S_OK;
}

TEST(ScopedBstrTest, CopiesTextWithEmbeddedNullsAndNonLatinCharacters) {
    // The length of 8 is given explicitly so the \0 and the x after it are kept: six letters, a
    // null and x.
    const Text text(u"Пароль\0x", 8);
    const ScopedBstr bstr(text);
    EXPECT_EQ(bstr.Length(), 8u);
    EXPECT_EQ(bstr.ToText(), text);
}

TEST(ScopedBstrTest, CopiesWideTextAsItIs) {
    const std::wstring wide(L"Straße\0y", 8);
    const ScopedBstr bstr(wide);
    EXPECT_EQ(bstr.Length(), 8u);
    EXPECT_EQ(std::wstring(bstr.Get(), bstr.Length()), wide);
}

TEST(ScopedBstrTest, NullIsTheEmptyText) {
    const ScopedBstr bstr;
    EXPECT_EQ(bstr.Get(), nullptr);
    EXPECT_EQ(bstr.Length(), 0u);
    EXPECT_EQ(bstr.ToText(), u"");
}

TEST(ScopedBstrTest, MoveHandsOwnershipOver) {
    ScopedBstr first(u"one");
    const BSTR raw = first.Get();
    ScopedBstr second(std::move(first));
    EXPECT_EQ(second.Get(), raw);
    // After the move, first holds nothing, so only second will free the string.
    EXPECT_EQ(first.Get(), nullptr);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    ScopedBstr third(u"three");
    // Move assignment frees the string third held and takes over raw.
    third = std::move(second);
    EXPECT_EQ(third.Get(), raw);
}

TEST(ScopedBstrTest, OutParam) {
    ScopedBstr bstr;
    ASSERT_EQ(ProduceString(bstr.Receive()), S_OK);
    EXPECT_EQ(bstr.ToText(), u"produced");
}

TEST(ScopedBstrTest, ReleaseGivesUpOwnershipAndResetTakesIt) {
    ScopedBstr bstr(u"kept");
    const BSTR raw = bstr.Release();
    EXPECT_EQ(bstr.Get(), nullptr);
    // Reset takes raw back into ownership; the string was never freed in between.
    bstr.Reset(raw);
    EXPECT_EQ(bstr.Get(), raw);
    EXPECT_EQ(bstr.ToText(), u"kept");
}

// The assert is compiled in every build that runs these tests: a leak through an out-parameter is caught.
TEST(ScopedBstrDeathTest, ReceiveOnAHeldStringStopsTheProgram) {
    ScopedBstr bstr(u"held");
    EXPECT_DEATH(bstr.Receive(), "Receive\\(\\) on a ScopedBstr that still owns a string");
}

}  // namespace
}  // namespace rss::win
