/*
 * Checks that the test program builds and links: "a;b" splits into two pieces.
 */
#include <gtest/gtest.h>
#include "script/statement_splitter.h"
TEST(Smoke, Builds) { EXPECT_EQ(rss::SplitStatements(u"a;b").size(), 2u); }
