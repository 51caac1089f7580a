/*
 * Checks that FindSetting matches keywords whatever their case, including non-ASCII letters, and
 * that it returns the value of the last duplicate.
 */
#include "ado/find_setting.h"

#include <gtest/gtest.h>

namespace standin {
namespace {

TEST(FindSettingTest, KeywordsIgnoreCaseAndTheLastOneWins) {
    const auto settings = rss::ParseConnectionString(u"data source=A;DATA SOURCE=B");
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(FindSetting(*settings, L"Data Source"), L"B");
    EXPECT_EQ(FindSetting(*settings, L"Initial Catalog"), std::nullopt);
}

// Beyond ASCII too, as the stand-in's other names are compared.
TEST(FindSettingTest, KeywordsCompareAsWindowsNames) {
    // Every letter differs in case from the lookup key, and the first letter is outside ASCII.
    const auto settings = rss::ParseConnectionString(u"\u00C4rger=1");
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(FindSetting(*settings, L"\u00E4RGER"), L"1");
}

}  // namespace
}  // namespace standin
