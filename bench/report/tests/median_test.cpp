/*
 * Checks that Median picks a measured value: the middle of the sorted values, or the lower middle
 * for an even count. It throws invalid_argument on no values.
 */
#include "median.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

#include "case_name.h"

namespace rss::bench {
namespace {

struct MedianCase {
    const char* name;
    std::vector<double> values;
    double median;
};

void PrintTo(const MedianCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class MedianTest : public testing::TestWithParam<MedianCase> {};

// Exact equality works because the result is one of the inputs, never an average.
TEST_P(MedianTest, IsTheMiddleValueMeasured) {
    EXPECT_EQ(Median(GetParam().values), GetParam().median);
}

// {4, 1, 3, 2} sorts to 1 2 3 4, whose lower middle is 2; {5, 5, 1, 5} sorts to 1 5 5 5, giving 5.
INSTANTIATE_TEST_SUITE_P(
    Values,
    MedianTest,
    testing::Values(MedianCase{"One", {0.25}, 0.25},
                    MedianCase{"OddCountUnsorted", {3, 1, 2}, 2},
                    MedianCase{"AFarValueDoesNotPull", {0.05, 0.05, 9.0, 0.06, 0.04}, 0.05},
                    MedianCase{"EvenCountTakesTheLowerMiddle", {4, 1, 3, 2}, 2},
                    MedianCase{"TwoValues", {0.9, 0.7}, 0.7},
                    MedianCase{"RepeatedValues", {5, 5, 1, 5}, 5}),
    CaseName());

TEST(MedianOfNothingTest, Throws) {
    EXPECT_THROW(Median({}), std::invalid_argument);
}

}  // namespace
}  // namespace rss::bench
