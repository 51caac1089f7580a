#include "targets.h"

#include <gtest/gtest.h>

#include <ostream>
#include "case_name.h"

namespace rss::bench {
namespace {

SizeSummary Size(long statements, double a_wall, double b_wall, double wall_ratio, double processor_ratio) {
    SizeSummary size;
    size.statements = statements;
    size.a.wall_seconds = a_wall;
    size.b.wall_seconds = b_wall;
    size.wall_ratio = wall_ratio;
    size.processor_ratio = processor_ratio;
    return size;
}

constexpr long k200Mib = 209715200;

struct TargetsCase {
    const char* name;
    std::vector<SizeSummary> sizes;
    std::vector<MemoryFigures> memory;
    std::vector<std::string> lines;
};

void PrintTo(const TargetsCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class TargetsTest : public testing::TestWithParam<TargetsCase> {};

TEST_P(TargetsTest, SayWhatWasMeasuredAndWhetherItHolds) {
    EXPECT_EQ(TargetLines(GetParam().sizes, GetParam().memory), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Figures,
    TargetsTest,
    testing::Values(
        TargetsCase{"NoneForSmallSizes", {Size(1000, 0.05, 0.05, 1.06, 1.04)}, {}, {}},
        TargetsCase{
            "RatioMet",
            {Size(100000, 2.889, 3.22, 0.861, 1.001)},
            {},
            {"- (a)/(b) at 100000 statements at most 1.10: 0.861 in wall time (1.001 in processor time), "
             "met."}},
        TargetsCase{"RatioAtTheLimitIsMet",
                    {Size(1000000, 33, 30, 1.10, 1.2)},
                    {},
                    {"- (a)/(b) at 1000000 statements at most 1.10: 1.100 in wall time (1.200 in processor "
                     "time), met."}},
        // The wall-time ratio decides, unrounded.
        TargetsCase{"RatioJustAboveTheLimitIsMissed",
                    {Size(1000000, 33, 30, 1.1004, 1.0)},
                    {},
                    {"- (a)/(b) at 1000000 statements at most 1.10: 1.100 in wall time (1.000 in processor "
                     "time), missed."}},
        TargetsCase{
            "GrowthFromTenThousandToAMillion",
            {Size(10000, 0.2904, 0.2853, 0.952, 1.017), Size(1000000, 30.35, 29.244, 0.993, 1.016)},
            {},
            {"- (a)/(b) at 1000000 statements at most 1.10: 0.993 in wall time (1.016 in processor "
             "time), met.",
             "- (a) time per statement at 10^6 at most 1.2 times that at 10^4: 30.35 / 29.04 µs = 1.045, "
             "met (the shell alone: 1.025)."}},
        TargetsCase{
            "GrowthMissed",
            {Size(10000, 0.2, 0.2, 1, 1), Size(1000000, 25, 21, 1.19, 1.19)},
            {},
            {"- (a)/(b) at 1000000 statements at most 1.10: 1.190 in wall time (1.190 in processor "
             "time), missed.",
             "- (a) time per statement at 10^6 at most 1.2 times that at 10^4: 25.00 / 20.00 µs = 1.250, "
             "missed (the shell alone: 1.050)."}},
        TargetsCase{
            "MemoryMet",
            {},
            {{MemoryScript::kStatements, k200Mib, 3364282, 1.07, 413389},
             {MemoryScript::kLine, 52428800, 1, 0.34, 412467}},
            {"- Peak memory of (a) at most 2.5 x script + 50 MiB on a 200 MiB script: 403.7 MiB of 550.0, "
             "met."}},
        TargetsCase{
            "MemoryMissed",
            {},
            {{MemoryScript::kStatements, k200Mib, 3364282, 2.0, 600 * 1024}},
            {"- Peak memory of (a) at most 2.5 x script + 50 MiB on a 200 MiB script: 600.0 MiB of 550.0, "
             "missed."}},
        TargetsCase{"NoMemoryTargetForOneLine", {}, {{MemoryScript::kLine, 52428800, 1, 0.34, 412467}}, {}}),
    CaseName());

TEST(MemoryLimitTest, IsTwoAndAHalfTimesTheScriptAndFiftyMebibytes) {
    EXPECT_DOUBLE_EQ(MemoryLimitMib(k200Mib), 550);
    EXPECT_DOUBLE_EQ(MemoryLimitMib(0), 50);
}

}  // namespace
}  // namespace rss::bench
