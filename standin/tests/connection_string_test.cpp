/*
 * Checks ParseConnectionString on keyword=value texts split at ';'. The parameterized suite pairs
 * each text with the settings it must yield, a plain test lists texts that must be refused, and a
 * last test reads a result back through FindSetting.
 */
#include "ado/connection_string.h"

#include <gtest/gtest.h>

namespace standin {
namespace {

struct ParseCase {
    const wchar_t* text;
    ConnectionSettings expected;
};

// gtest finds this overload through the namespace of ParseCase and prints only the input text, so
// a failing case names its string instead of dumping the struct's bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << testing::PrintToString(std::wstring(c.text));
}

class ConnectionStringParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ConnectionStringParseTest, Reads) {
    const auto settings = ParseConnectionString(GetParam().text);
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(*settings, GetParam().expected);
}

// Spaces around keys and values are dropped and empty pieces between ';' are skipped. A quoted
// value may hold ';' and a doubled quote of its own kind, and a doubled '=' in a keyword stands
// for one '=', so "Key==Name=1" gives keyword "Key=Name" with value "1".
INSTANTIATE_TEST_SUITE_P(
    Strings,
    ConnectionStringParseTest,
    testing::Values(
        ParseCase{
            L"Provider=SQLOLEDB;Data Source=SQL1;Initial Catalog=Books;User ID=clerk;Connect Timeout=120",
            {{L"Provider", L"SQLOLEDB"},
             {L"Data Source", L"SQL1"},
             {L"Initial Catalog", L"Books"},
             {L"User ID", L"clerk"},
             {L"Connect Timeout", L"120"}}},
        ParseCase{L"  Data Source = SQL1 ;;  ", {{L"Data Source", L"SQL1"}}},
        ParseCase{L"Password=\"a;b\"\"c\"; User ID='it''s'",
                  {{L"Password", L"a;b\"c"}, {L"User ID", L"it's"}}},
        ParseCase{L"Key==Name=1", {{L"Key=Name", L"1"}}},
        ParseCase{L"Data Source=;Initial Catalog=Books",
                  {{L"Data Source", L""}, {L"Initial Catalog", L"Books"}}},
        ParseCase{L"Data Source=a=b", {{L"Data Source", L"a=b"}}},
        ParseCase{L"", {}}));

TEST(ConnectionStringTest, RefusesMalformedStrings) {
    // Each of these is refused: a piece without '=', an empty keyword, an unclosed quote, text
    // after a closing quote, and bare pieces between settings.
    for (const wchar_t* text : {L"Provider=SQLOLEDB;Data Source", L"=value", L"Password=\"open",
                                L"User ID='a' b", L"Provider=SQLOLEDB;SQL;1;Initial Catalog=Books"}) {
        EXPECT_FALSE(ParseConnectionString(text).has_value()) << testing::PrintToString(std::wstring(text));
    }
}

TEST(ConnectionStringTest, KeywordsIgnoreCaseAndTheLastOneWins) {
    const auto settings = ParseConnectionString(L"data source=A;DATA SOURCE=B");
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(FindSetting(*settings, L"Data Source"), L"B");
    EXPECT_EQ(FindSetting(*settings, L"Initial Catalog"), std::nullopt);
}

}  // namespace
}  // namespace standin
