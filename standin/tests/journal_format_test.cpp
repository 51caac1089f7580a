/*
 * Checks the text forms the journal uses: QuoteText escapes a string, DescribeValue names a
 * VARIANT's type and value, and DescribeInvokeFlags names the kind of call.
 */
#include "common/journal.h"

#include <gtest/gtest.h>

#include "windows/scoped_bstr.h"

namespace standin {
namespace {

TEST(JournalFormatTest, QuotesTexts) {
    // Backslash, quote, CR, LF and tab get backslash escapes, other control characters get a \x
    // escape, and non-ASCII letters pass through unchanged.
    EXPECT_EQ(QuoteText(L"Z:\\a \"b\"\r\n\t\x01\u00e9"), L"\"Z:\\\\a \\\"b\\\"\\r\\n\\t\\x01\u00e9\"");
}

TEST(JournalFormatTest, DescribesValuesByTypeAndReference) {
    const rss::win::ScopedBstr text(L"x");
    // A local copy of the BSTR gives the by-reference variants an address to point at, while text
    // keeps ownership of the string.
    BSTR slot = text.Get();
    LONG number = 16;
    VARIANT inner{};
    inner.vt = VT_BSTR;
    inner.bstrVal = slot;

    VARIANT value{};
    value.vt = VT_BSTR;
    value.bstrVal = slot;
    EXPECT_EQ(DescribeValue(value), L"BSTR:\"x\"");
    value.vt = VT_BSTR | VT_BYREF;
    value.pbstrVal = &slot;
    // A by-reference value is marked with '&' and described through its pointer, and a VARIANT
    // reference nests the description of the inner value.
    EXPECT_EQ(DescribeValue(value), L"BSTR&:\"x\"");
    value.vt = VT_VARIANT | VT_BYREF;
    value.pvarVal = &inner;
    EXPECT_EQ(DescribeValue(value), L"VARIANT&:BSTR:\"x\"");
    value.vt = VT_I4 | VT_BYREF;
    value.plVal = &number;
    EXPECT_EQ(DescribeValue(value), L"I4&:16");
    value.vt = VT_I2;
    value.iVal = 120;
    EXPECT_EQ(DescribeValue(value), L"I2:120");
    value.vt = VT_ERROR;
    value.scode = DISP_E_PARAMNOTFOUND;
    EXPECT_EQ(DescribeValue(value), L"ERROR:0x80020004");
    value.vt = VT_BOOL;
    value.boolVal = VARIANT_TRUE;
    EXPECT_EQ(DescribeValue(value), L"BOOL:true");
    value.vt = VT_DISPATCH;
    value.pdispVal = nullptr;
    EXPECT_EQ(DescribeValue(value), L"DISPATCH:null");
    value.vt = VT_EMPTY;
    EXPECT_EQ(DescribeValue(value), L"EMPTY");
    // A null BSTR is the empty text.
    value.vt = VT_BSTR;
    value.bstrVal = nullptr;
    EXPECT_EQ(DescribeValue(value), L"BSTR:\"\"");
}

TEST(JournalFormatTest, DescribesInvokeFlags) {
    // Several flags are joined with '|', and no flag at all gives "none".
    EXPECT_EQ(DescribeInvokeFlags(DISPATCH_METHOD), L"method");
    EXPECT_EQ(DescribeInvokeFlags(DISPATCH_METHOD | DISPATCH_PROPERTYGET), L"method|get");
    EXPECT_EQ(DescribeInvokeFlags(DISPATCH_PROPERTYPUT), L"put");
    EXPECT_EQ(DescribeInvokeFlags(0), L"none");
}

}  // namespace
}  // namespace standin
