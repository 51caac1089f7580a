#include "automation/text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "case_name.h"

namespace rss {
namespace {

struct Utf8Case {
    const char* name;
    TextView text;
    std::string_view utf8;
};

void PrintTo(const Utf8Case& test_case, std::ostream* out) {
    *out << test_case.name;
}

class ToUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(ToUtf8Test, EncodesEveryCharacter) {
    EXPECT_EQ(ToUtf8(GetParam().text), GetParam().utf8);
}

const Utf8Case kUtf8Cases[] = {
    {"Ascii", u"SQL Statement:\r\n", "SQL Statement:\r\n"},
    {"TwoBytes", u"\u00FC", "\xC3\xBC"},
    {"ThreeBytes", u"\u20AC\uFFFF", "\xE2\x82\xAC\xEF\xBF\xBF"},
    {"SurrogatePair", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"LoneHighSurrogate",
     u"a\xD83D"
     u"b",
     "a\xEF\xBF\xBD"
     "b"},
    {"LoneLowSurrogate", u"\xDE00", "\xEF\xBF\xBD"},
    {"HighSurrogateAtEnd", u"\xD83D", "\xEF\xBF\xBD"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ToUtf8Test, testing::ValuesIn(kUtf8Cases), CaseName());

class FromUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(FromUtf8Test, DecodesEachInvalidByteAsReplacementCharacter) {
    EXPECT_EQ(FromUtf8(GetParam().utf8), GetParam().text);
}

const Utf8Case kFromUtf8Cases[] = {
    {"Ascii", u"Run-time error", "Run-time error"},
    {"TwoBytes", u"\u00FC", "\xC3\xBC"},
    {"ThreeBytes", u"\u20AC", "\xE2\x82\xAC"},
    {"FourBytes", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"InvalidLeadByte", u"a\uFFFDb",
     "a\xFC"
     "b"},
    {"StrayContinuationByte", u"\uFFFD", "\x80"},
    {"LeadBeforeAsciiKeepsTheAscii", u"Zugriff verweigert: \uFFFDnderung", "Zugriff verweigert: \xC4nderung"},
    {"ThreeByteLeadBeforeAscii", u"\uFFFDng", "\xE4ng"},
    {"TruncatedAtTheEnd", u"ab\uFFFD\uFFFD", "ab\xE2\x82"},
    {"BeyondU10FFFF", u"\uFFFD\uFFFD\uFFFD\uFFFD", "\xF7\xBF\xBF\xBF"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FromUtf8Test, testing::ValuesIn(kFromUtf8Cases), CaseName());

}  // namespace
}  // namespace rss
