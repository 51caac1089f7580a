/*
 * Tests ScopedVariant, which owns one VARIANT. It starts empty and can serve as a COM
 * out-parameter through Receive. Reset empties it again for the next Receive, and a move leaves
 * the source empty. Text set from either string type ends up as the same BSTR, and Receive while a
 * value is still held stops the program.
 */
#include "windows/scoped_variant.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace rss::win {
namespace {

// Writes the slot without clearing it first, as a callee filling an out VARIANT does, which is why
// Receive requires an empty slot.
HRESULT ProduceNumber(VARIANT* out) {
    out->vt = VT_I4;
    out->lVal = 42;
    return S_OK;
}

// Reads bstrVal with its stored length, so it is valid only when the type is VT_BSTR, which the
// tests assert before calling it.
std::wstring TextOf(const ScopedVariant& variant) {
    return std::wstring(variant.Get().bstrVal, SysStringLen(variant.Get().bstrVal));
}

TEST(ScopedVariantTest, StartsEmptyAndReceivesAnOutParam) {
    ScopedVariant variant;
    EXPECT_EQ(variant.Type(), VT_EMPTY);
    ASSERT_EQ(ProduceNumber(variant.Receive()), S_OK);
    EXPECT_EQ(variant.Type(), VT_I4);
    EXPECT_EQ(variant.Get().lVal, 42);
}

// Reset frees the text and leaves VT_EMPTY, so the next Receive does not hit the assert.
TEST(ScopedVariantTest, ResetEmptiesTheSlotForTheNextReceive) {
    ScopedVariant variant;
    variant.SetText(u"first");
    variant.Reset();
    EXPECT_EQ(variant.Type(), VT_EMPTY);
    ASSERT_EQ(ProduceNumber(variant.Receive()), S_OK);
    EXPECT_EQ(variant.Get().lVal, 42);
}

TEST(ScopedVariantTest, SetsTextFromEitherKindOfString) {
    ScopedVariant from_text;
    from_text.SetText(u"Straße");
    ScopedVariant from_wide;
    from_wide.SetText(std::wstring(L"Stra\u00dfe"));
    ASSERT_EQ(from_text.Type(), VT_BSTR);
    ASSERT_EQ(from_wide.Type(), VT_BSTR);
    EXPECT_EQ(TextOf(from_text), L"Stra\u00dfe");
    EXPECT_EQ(TextOf(from_wide), TextOf(from_text));
}

TEST(ScopedVariantTest, MoveHandsTheValueOver) {
    ScopedVariant first;
    first.SetInt32(7);
    ScopedVariant second(std::move(first));
    // The moved-from variant is left VT_EMPTY, so it has nothing to free.
    EXPECT_EQ(first.Type(), VT_EMPTY);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(second.Type(), VT_I4);
    EXPECT_EQ(second.Get().lVal, 7);
}

// The assert is compiled in every build that runs these tests: a value that would leak through an
// out-parameter is caught.
TEST(ScopedVariantDeathTest, ReceiveOnAHeldValueStopsTheProgram) {
    ScopedVariant variant;
    variant.SetInt32(1);
    EXPECT_DEATH(variant.Receive(), "Receive\\(\\) on a ScopedVariant that still holds a value");
}

}  // namespace
}  // namespace rss::win
