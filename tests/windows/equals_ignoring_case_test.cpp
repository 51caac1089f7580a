/*
 * Checks EqualsIgnoringCase against a table of wide-string pairs, each row holding its expected
 * answer, through a parameterized gtest suite. Every row is compared in both argument orders, so a
 * comparison that answered differently with a and b swapped would fail.
 */
#include "windows/equals_ignoring_case.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace rss::win {
namespace {

struct CaseOfNames {
    const char* name;
    std::wstring_view a;
    std::wstring_view b;
    bool equal;
};

// gtest prints a parameter through this overload, so failure output shows the row's name.
void PrintTo(const CaseOfNames& c, std::ostream* out) {
    *out << c.name;
}

class EqualsIgnoringCaseTest : public testing::TestWithParam<CaseOfNames> {};

TEST_P(EqualsIgnoringCaseTest, ComparesAsWindowsComparesNames) {
    const CaseOfNames& c = GetParam();
    EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal);
    EXPECT_EQ(EqualsIgnoringCase(c.b, c.a), c.equal);
}

// Rows that build a wstring_view with an explicit length keep their null characters as part of the
// text; a view made from the literal alone would stop at the first null.
const CaseOfNames kCases[] = {
    {"SameCase", L"ReadRegistryString", L"ReadRegistryString", true},
    {"OtherCase", L"readregistrystring", L"READREGISTRYSTRING", true},
    {"BothEmpty", L"", L"", true},
    {"OneEmpty", L"", L"a", false},
    {"Prefix", L"Data Source", L"Data", false},
    {"InnerBlankCounts", L"DataSource", L"Data Source", false},
    {"LatinBeyondAscii", L"\u00c4rger", L"\u00e4RGER", true},
    {"Cyrillic", L"\u041f\u0430\u0440\u043e\u043b\u044c", L"\u043f\u0410\u0420\u041e\u041b\u042c", true},
    {"SharpSIsNotSs", L"Stra\u00dfe", L"STRASSE", false},
    {"DigitsAndPunctuation", L"SQLOLEDB.1", L"sqloledb.1", true},
    {"OtherDigit", L"SQLOLEDB.1", L"SQLOLEDB.2", false},
    {"EmbeddedNullCounts", std::wstring_view(L"a\0b", 3), std::wstring_view(L"A\0B", 3), true},
    {"LengthCounts", std::wstring_view(L"a\0", 2), L"a", false},
};

INSTANTIATE_TEST_SUITE_P(Names, EqualsIgnoringCaseTest, testing::ValuesIn(kCases), CaseName());

}  // namespace
}  // namespace rss::win
