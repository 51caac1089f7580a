/*
 * Checks Summarize, which folds one size's runs of (a) and (b), paired by run number, into each
 * way's median wall and processor times and highest peak. The wall and processor ratios are the
 * median of a/b within each pair. It refuses a size with no runs, unequal counts or a run number
 * with no partner. It also turns Wine milliseconds into a median in seconds.
 */
#include "size_summary.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "case_name.h"

namespace rss::bench {
namespace {

SizeFigures ThreePairs() {
    SizeFigures size;
    size.statements = 1000;
    size.bytes = 60329;
    // The machine was busy during the second pair: both of its runs are slow.
    size.a = {{1, 0.030, 4948, 0.029}, {2, 0.090, 5012, 0.080}, {3, 0.031, 4900, 0.030}};
    size.b = {{1, 0.020, 4408, 0.028}, {2, 0.100, 4328, 0.079}, {3, 0.062, 4304, 0.031}};
    return size;
}

// a's walls of 0.030, 0.090 and 0.031 give 0.031, and its processor times of 0.029, 0.080 and
// 0.030 give 0.030; b's give 0.062 and 0.031. Peaks take the largest, 5012 and 4408, not the
// median.
TEST(SizeSummaryTest, TakesEachWaysMedianTimesAndHighestPeak) {
    const SizeSummary summary = Summarize(ThreePairs());
    EXPECT_EQ(summary.statements, 1000);
    EXPECT_EQ(summary.bytes, 60329);
    EXPECT_EQ(summary.runs, 3);
    EXPECT_DOUBLE_EQ(summary.a.wall_seconds, 0.031);
    EXPECT_DOUBLE_EQ(summary.a.processor_seconds, 0.030);
    EXPECT_EQ(summary.a.peak_kib, 5012);
    EXPECT_DOUBLE_EQ(summary.b.wall_seconds, 0.062);
    EXPECT_DOUBLE_EQ(summary.b.processor_seconds, 0.031);
    EXPECT_EQ(summary.b.peak_kib, 4408);
}

TEST(SizeSummaryTest, RatiosAreTheMedianOfNeighbouringPairsNotOfTheMedians) {
    const SizeSummary summary = Summarize(ThreePairs());
    // Pairs 1.5, 0.9 and 0.5: the median is 0.9, where the ratio of the medians would be 0.5.
    EXPECT_DOUBLE_EQ(summary.wall_ratio, 0.090 / 0.100);
    // Pairs 1.036, 1.013 and 0.968.
    EXPECT_DOUBLE_EQ(summary.processor_ratio, 0.080 / 0.079);
}

// Swapping b's first and third runs leaves the ratio unchanged, so pairs are matched by number,
// not by position.
TEST(SizeSummaryTest, PairsRunsByTheirNumberWhicheverWayRanFirst) {
    SizeFigures size = ThreePairs();
    std::swap(size.b[0], size.b[2]);
    EXPECT_DOUBLE_EQ(Summarize(size).wall_ratio, 0.090 / 0.100);
}

// 0.031 s over 1000 statements is 31 µs; 0.062 s gives 62.
TEST(SizeSummaryTest, TimePerStatementIsInMicroseconds) {
    const SizeSummary summary = Summarize(ThreePairs());
    EXPECT_DOUBLE_EQ(summary.MicrosecondsPerStatementA(), 31);
    EXPECT_DOUBLE_EQ(summary.MicrosecondsPerStatementB(), 62);
}

// No Wine runs leave wine_runs at zero. Runs of 16920, 14400 and 18100 ms have a median of 16920,
// which is 16.920 s.
TEST(SizeSummaryTest, WineRunsGiveTheirMedianInSeconds) {
    SizeFigures size = ThreePairs();
    EXPECT_EQ(Summarize(size).wine_runs, 0);
    size.wine_milliseconds = {16920, 14400, 18100};
    const SizeSummary summary = Summarize(size);
    EXPECT_EQ(summary.wine_runs, 3);
    EXPECT_DOUBLE_EQ(summary.wine_wall_seconds, 16.920);
}

struct BrokenSizeCase {
    const char* name;
    // Turns the valid three pairs into a broken size.
    void (*spoil)(SizeFigures&);
};

void PrintTo(const BrokenSizeCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class BrokenSizeTest : public testing::TestWithParam<BrokenSizeCase> {};

TEST_P(BrokenSizeTest, IsRefused) {
    SizeFigures size = ThreePairs();
    GetParam().spoil(size);
    EXPECT_THROW(Summarize(size), std::invalid_argument);
}

// The third case renumbers b's second run to 7, leaving a's run 2 and b's run 7 without partners.
INSTANTIATE_TEST_SUITE_P(Runs,
                         BrokenSizeTest,
                         testing::Values(BrokenSizeCase{"NoRuns",
                                                        [](SizeFigures& size) {
                                                            size.a.clear();
                                                            size.b.clear();
                                                        }},
                                         BrokenSizeCase{"OneWayRanMore",
                                                        [](SizeFigures& size) {
                                                            // Four runs of a against three of b.
                                                            size.a.push_back({4, 1, 1, 1});
                                                        }},
                                         BrokenSizeCase{"ARunWithoutItsPartner",
                                                        [](SizeFigures& size) { size.b[1].number = 7; }}),
                         CaseName());

}  // namespace
}  // namespace rss::bench
