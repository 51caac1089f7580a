/*
 * Checks the Markdown table rows. TimeRows gives one row for (a), one for (b) and one for each
 * further way that ran. MemoryRow and WineLargeRow give one row each, with sizes in MiB at one
 * decimal and a verdict of met or not met.
 */
#include "tables.h"

#include <gtest/gtest.h>

#include <ostream>
#include "case_name.h"

namespace rss::bench {
namespace {

// The a and b fields are wall seconds, processor seconds and peak KiB.
SizeSummary TenThousand() {
    return {.statements = 10000,
            .bytes = 605058,
            .runs = 9,
            .a = {0.2904, 0.239, 6144},
            .b = {0.2853, 0.235, 4608},
            .wall_ratio = 0.952,
            .processor_ratio = 1.0171};
}

// 605058 bytes is 0.6 MiB, 0.2904 s over 10000 statements is 29.04 µs, and 6144 KiB is 6.0 MiB.
// Ratios are taken against (b), so b's own row reads 1.000.
TEST(TimeRowsTest, GivesTheRunnerAndTheShell) {
    EXPECT_EQ(
        TimeRows(TenThousand()),
        (std::vector<std::string>{
            "| 10000 | 0.6 | (a) runner core, native | 9 | 0.290 | 29.04 | 0.239 | 6.0 | 0.952 | 1.017 |",
            "| 10000 | 0.6 | (b) sqlite3 shell | 9 | 0.285 | 28.53 | 0.235 | 4.5 | 1.000 | 1.000 |",
        }));
}

// 96.122 s is 9612 µs a statement and 336.9 times b's 0.2853 s. The processor, peak and
// processor-ratio columns stay blank for this row.
TEST(TimeRowsTest, GivesTheProgramUnderWineWhenItRan) {
    SizeSummary size = TenThousand();
    size.wine_runs = 3;
    size.wine_wall_seconds = 96.122;
    const std::vector<std::string> rows = TimeRows(size);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[2],
              "| 10000 | 0.6 | (c) program under Wine through the stand-in host | 3 | 96.122 | 9612 | | | "
              "336.9 | |");
}

struct MemoryRowCase {
    const char* name;
    MemoryFigures run;
    const char* row;
};

void PrintTo(const MemoryRowCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class MemoryRowTest : public testing::TestWithParam<MemoryRowCase> {};

TEST_P(MemoryRowTest, GivesThePeakAgainstTheScript) {
    EXPECT_EQ(MemoryRow(GetParam().run), GetParam().row);
}

// 209715200 bytes is 200.0 MiB, and 30720 KiB is 30.0 MiB against a 32.0 limit. 412467 KiB is
// 402.8 MiB, above the 232.0 set by a 50 MiB piece.
INSTANTIATE_TEST_SUITE_P(
    Scripts,
    MemoryRowTest,
    testing::Values(
        MemoryRowCase{"StatementsWithinTheirTarget",
                      {MemoryScript::kStatements, 209715200, 3364282, 1.07, 30720, 105},
                      "| statements as above | 200.0 | 3364282 | 1.07 | 30.0 | 105 | 32.0 | met |"},
        MemoryRowCase{"OneLineAboveItsTarget",
                      {MemoryScript::kLine, 52428800, 1, 0.34, 412467, 52428800},
                      "| one line, one statement | 50.0 | 1 | 0.34 | 402.8 | 52428800 | 232.0 | not "
                      "met |"}),
    CaseName());

// 98765 ms shows as 98.8 s and 61440 KiB as 60.0 MiB. 102400 KiB is 100.0 MiB, which is not below
// the limit, and a different host digest gives no.
TEST(WineLargeRowTest, GivesThePeakAndWhetherTheHostReceivedTheCut) {
    WineLargeFigures run{2147483648, 98765, 61440, 4194302, 517, "c2188b", 517, "c2188b"};
    EXPECT_EQ(WineLargeRow(run), "| 2048.0 | 517 | 4194302 | 98.8 | 60.0 | met | 517 | yes |");
    run.peak_kib = 102400;
    run.host_digest = "d00d";
    EXPECT_EQ(WineLargeRow(run), "| 2048.0 | 517 | 4194302 | 98.8 | 100.0 | not met | 517 | no |");
}

}  // namespace
}  // namespace rss::bench
