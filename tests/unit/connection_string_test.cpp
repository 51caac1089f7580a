/*
 * Checks ParseConnectionString. Each entry of a table of well-formed strings runs as its own
 * parameterized case and must parse to exactly the keyword/value settings listed. A loop over
 * malformed strings expects no value for every one of them. The table covers blanks and line
 * breaks around pairs, empty pairs, quoted values with doubled quote characters, a doubled equals
 * sign in a keyword, and an equals sign inside a value.
 */
#include "app/connection_string.h"

#include <gtest/gtest.h>

#include <ostream>

#include "case_name.h"
#include "fakes/journal.h"

namespace rss {
namespace {

struct ParseCase {
    const char* name;
    TextView text;
    ConnectionSettings expected;
};

// Lets gtest name a failing case by its name and quoted input text.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name << " " << fakes::Quoted(c.text);
}

class ConnectionStringParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ConnectionStringParseTest, Reads) {
    const auto settings = ParseConnectionString(GetParam().text);
    // ASSERT ends the case before the empty result would be dereferenced below.
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(*settings, GetParam().expected);
}

// In "Key==Name=1" the doubled "=" stands for one "=" in the keyword, so the key is "Key=Name" and
// the first single "=" starts the value "1".
const ParseCase kParseCases[] = {
    {"WorkedExample",
     u"Provider=SQLOLEDB;Data Source=SQL1;Initial Catalog=Books;User ID=clerk;Connect Timeout=120",
     {{u"Provider", u"SQLOLEDB"},
      {u"Data Source", u"SQL1"},
      {u"Initial Catalog", u"Books"},
      {u"User ID", u"clerk"},
      {u"Connect Timeout", u"120"}}},
    {"BlanksAndEmptyPairsDropped", u"  Data Source = SQL1 ;;  ", {{u"Data Source", u"SQL1"}}},
    {"LineBreaksAreBlanks", u"\r\nData Source=\tSQL1\r\n;", {{u"Data Source", u"SQL1"}}},
    {"QuotedValuesWithDoubledQuotes",
     u"Password=\"a;b\"\"c\"; User ID='it''s'",
     {{u"Password", u"a;b\"c"}, {u"User ID", u"it's"}}},
    {"BlanksInsideQuotesKept", u"Data Source=\" SQL1 \" ;", {{u"Data Source", u" SQL1 "}}},
    {"DoubledEqualsInKeyword", u"Key==Name=1", {{u"Key=Name", u"1"}}},
    {"EmptyValue",
     u"Data Source=;Initial Catalog=Books",
     {{u"Data Source", u""}, {u"Initial Catalog", u"Books"}}},
    {"EqualsInValue", u"Data Source=a=b", {{u"Data Source", u"a=b"}}},
    {"Empty", u"", {}},
};

INSTANTIATE_TEST_SUITE_P(Strings, ConnectionStringParseTest, testing::ValuesIn(kParseCases), CaseName());

TEST(ConnectionStringTest, RefusesMalformedStrings) {
    // Each string breaks a different rule: a keyword with no "=", an empty keyword, an unclosed
    // quote, text after a closing quote, and pieces with no "=" between semicolons.
    for (const TextView text :
         {TextView(u"Provider=SQLOLEDB;Data Source"), TextView(u"=value"), TextView(u"Password=\"open"),
          TextView(u"User ID='a' b"), TextView(u"Provider=SQLOLEDB;SQL;1;Initial Catalog=Books")}) {
        // All inputs share one test, so the quoted text names the one that was accepted.
        EXPECT_FALSE(ParseConnectionString(text).has_value()) << fakes::Quoted(text);
    }
}

}  // namespace
}  // namespace rss
