/*
 * Checks TargetLines against whole expected line lists, so which lines appear, their order and
 * each verdict all matter. Also checks MemoryLimitMib's formula. The cases cover sizes without a
 * target, ratio verdicts at and just above 1.05, and growth from 10^4 to 10^6. They also cover
 * memory limits set by each script's largest piece, and the large run under Wine with its strict
 * bound and piece handover.
 */
#include "targets.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "case_name.h"

namespace rss::bench {
namespace {

// Sets only the fields TargetLines reads; the rest keep their defaults.
SizeSummary Size(long statements, double a_wall, double b_wall, double wall_ratio, double processor_ratio) {
    SizeSummary size;
    size.statements = statements;
    size.a.wall_seconds = a_wall;
    size.b.wall_seconds = b_wall;
    size.wall_ratio = wall_ratio;
    size.processor_ratio = processor_ratio;
    return size;
}

// Byte counts of 200 MiB, 2 GiB and 4 MiB.
constexpr long k200Mib = 209715200;
constexpr long k2Gib = 2147483648;
constexpr long k4Mib = 4194304;

// The cut count and digest are fixed and the largest piece is 2 bytes under 4 MiB; callers vary
// the peak and the host's count and digest.
WineLargeFigures WineLarge(long peak_kib, long host_pieces, const char* host_digest) {
    return {k2Gib, 98765, peak_kib, k4Mib - 2, 517, "c2188b", host_pieces, host_digest};
}

struct TargetsCase {
    const char* name;
    std::vector<SizeSummary> sizes;
    std::vector<MemoryFigures> memory;
    std::optional<WineLargeFigures> wine_large;
    std::vector<std::string> lines;
};

void PrintTo(const TargetsCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class TargetsTest : public testing::TestWithParam<TargetsCase> {};

// Comparing whole vectors catches extra, missing and reordered lines.
TEST_P(TargetsTest, SayWhatWasMeasuredAndWhetherItHolds) {
    EXPECT_EQ(TargetLines(GetParam().sizes, GetParam().memory, GetParam().wine_large), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Figures,
    TargetsTest,
    testing::Values(
        TargetsCase{"NoneForSmallSizes", {Size(1000, 0.05, 0.05, 1.06, 1.04)}, {}, {}, {}},
        TargetsCase{
            "RatioMet",
            {Size(100000, 2.889, 3.22, 0.861, 1.001)},
            {},
            {},
            {"- (a)/(b) at 100000 statements at most 1.05: 0.861 in wall time (1.001 in processor time), "
             "met."}},
        TargetsCase{"RatioAtTheLimitIsMet",
                    {Size(1000000, 33, 30, 1.05, 1.2)},
                    {},
                    {},
                    {"- (a)/(b) at 1000000 statements at most 1.05: 1.050 in wall time (1.200 in processor "
                     "time), met."}},
        // The wall-time ratio decides, unrounded.
        TargetsCase{"RatioJustAboveTheLimitIsMissed",
                    {Size(1000000, 33, 30, 1.0504, 1.0)},
                    {},
                    {},
                    {"- (a)/(b) at 1000000 statements at most 1.05: 1.050 in wall time (1.000 in processor "
                     "time), missed."}},
        TargetsCase{
            "GrowthFromTenThousandToAMillion",
            {Size(10000, 0.2904, 0.2853, 0.952, 1.017), Size(1000000, 30.35, 29.244, 0.993, 1.016)},
            {},
            {},
            {"- (a)/(b) at 1000000 statements at most 1.05: 0.993 in wall time (1.016 in processor "
             "time), met.",
             "- (a) time per statement at 10^6 at most 1.2 times that at 10^4: 30.35 / 29.04 µs = 1.045, "
             "met (the shell alone: 1.025)."}},
        TargetsCase{
            "GrowthMissed",
            {Size(10000, 0.2, 0.2, 1, 1), Size(1000000, 25, 21, 1.19, 1.19)},
            {},
            {},
            {"- (a)/(b) at 1000000 statements at most 1.05: 1.190 in wall time (1.190 in processor "
             "time), missed.",
             "- (a) time per statement at 10^6 at most 1.2 times that at 10^4: 25.00 / 20.00 µs = 1.250, "
             "missed (the shell alone: 1.050)."}},
        // Every script has its target, set by its largest piece and not by its size.
        TargetsCase{
            "MemoryOfEachScript",
            {},
            {{MemoryScript::kStatements, k200Mib, 3364282, 1.07, 30 * 1024, 105},
             {MemoryScript::kStatements, k2Gib, 34451000, 11.2, 33 * 1024, 105},
             {MemoryScript::kLine, 52428800, 1, 0.34, 240 * 1024, 52428800}},
            {},
            {"- Peak memory of (a) at most 32 MiB + 4 x the largest piece on a 200 MiB script of statements "
             "(largest piece 105 bytes): 30.0 MiB of 32.0, met.",
             "- Peak memory of (a) at most 32 MiB + 4 x the largest piece on a 2048 MiB script of statements "
             "(largest piece 105 bytes): 33.0 MiB of 32.0, missed.",
             "- Peak memory of (a) at most 32 MiB + 4 x the largest piece on a 50 MiB script of one line "
             "(largest piece 52428800 bytes): 240.0 MiB of 232.0, missed."}},
        TargetsCase{"MemoryAtTheLimitIsMet",
                    {},
                    {{MemoryScript::kLine, 52428800, 1, 0.34, 232 * 1024, 52428800}},
                    {},
                    {"- Peak memory of (a) at most 32 MiB + 4 x the largest piece on a 50 MiB script of one "
                     "line (largest piece 52428800 bytes): 232.0 MiB of 232.0, met."}},
        TargetsCase{
            "WineLargeMet",
            {},
            {},
            WineLarge(61440, 517, "c2188b"),
            {"- Peak memory of the program under Wine below 100 MiB on a 2048 MiB script of comments: "
             "60.0 MiB, met; the host received the 517 pieces cut natively: yes, met."}},
        // 100 MiB is not below 100 MiB; a digest that differs is missed even with the same count.
        TargetsCase{
            "WineLargeAtTheLimitAndOtherPieces",
            {},
            {},
            WineLarge(100 * 1024, 517, "d00d"),
            {"- Peak memory of the program under Wine below 100 MiB on a 2048 MiB script of comments: "
             "100.0 MiB, missed; the host received the 517 pieces cut natively: no, missed."}}),
    CaseName());

// A 4 MiB piece gives 32 + 4 x 4 = 48, and a zero piece leaves the base of 32.
TEST(MemoryLimitTest, IsThirtyTwoMebibytesAndFourTimesTheLargestPiece) {
    EXPECT_DOUBLE_EQ(MemoryLimitMib(k4Mib), 48);
    EXPECT_DOUBLE_EQ(MemoryLimitMib(0), 32);
}

}  // namespace
}  // namespace rss::bench
