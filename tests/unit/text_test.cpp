/*
 * Table-driven tests of three text helpers: ToUtf8 turns UTF-16 text into UTF-8 bytes, FromUtf8
 * turns bytes back into text, and EqualsIgnoringAsciiCase compares two texts. Each helper has a
 * case struct and one TEST_P fed the whole case table through ValuesIn. The PrintTo overloads make
 * gtest name a case by its name field rather than dumping its contents.
 */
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

// A high surrogate followed by a low one joins into one four-byte sequence. A lone surrogate,
// whether high, low or last in the text, becomes U+FFFD, which is the three bytes EF BF BD. U+FFFF
// is kept as an ordinary three-byte character.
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

// Each bad byte yields its own U+FFFD, and decoding goes on from the next byte. So "\xC4nderung"
// keeps "nderung", the cut-off "E2 82" yields two replacements, and F7 BF BF BF, which would go
// past U+10FFFF, yields four.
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

struct AsciiCaseCase {
    const char* name;
    TextView a;
    TextView b;
    bool equal;
};

void PrintTo(const AsciiCaseCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class EqualsIgnoringAsciiCaseTest : public testing::TestWithParam<AsciiCaseCase> {};

TEST_P(EqualsIgnoringAsciiCaseTest, FoldsAsciiLettersAlone) {
    const AsciiCaseCase& c = GetParam();
    // Both argument orders are checked, so a fold applied to only one side would fail.
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal);
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.b, c.a), c.equal);
}

// EmbeddedNull builds both views with an explicit length of 3, so the comparison has to look past
// the null character.
const AsciiCaseCase kAsciiCaseCases[] = {
    {"SameCase", u"BEGIN", u"BEGIN", true},
    {"MixedCase", u"bEgIn", u"BeGiN", true},
    {"Extension", u".LoG", u".log", true},
    {"BothEmpty", u"", u"", true},
    {"LengthCounts", u"PROC", u"PROCEDURE", false},
    {"OtherLetter", u"END", u"AND", false},
    // Neighbours of the letters in code: "@" and "[" are not "`" and "{".
    {"AtSignIsNotBacktick", u"@", u"`", false},
    {"BracketIsNotBrace", u"[", u"{", false},
    {"DigitsExactly", u"GO1", u"go1", true},
    // Beyond ASCII nothing is folded, and nothing stands in for an ASCII letter.
    {"LatinBeyondAsciiNotFolded", u"\u00C4", u"\u00E4", false},
    {"DotlessINotI", u"\u0131F", u"IF", false},
    {"LongSNotS", u"\u017FET", u"SET", false},
    {"KelvinSignNotK", u"\u212AILL", u"KILL", false},
    {"EmbeddedNull", TextView(u"a\0b", 3), TextView(u"A\0B", 3), true},
};

INSTANTIATE_TEST_SUITE_P(Cases, EqualsIgnoringAsciiCaseTest, testing::ValuesIn(kAsciiCaseCases), CaseName());

}  // namespace
}  // namespace rss
