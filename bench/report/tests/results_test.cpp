#include "results.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "case_name.h"

namespace rss::bench {
namespace {

std::string Golden(const std::string& name) {
    std::ifstream file(std::string(RSS_REPORT_GOLDEN) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct ResultsCase {
    const char* name;
    const char* figures;
    std::optional<JournalCounts> journal;
    const char* results;
};

void PrintTo(const ResultsCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class ResultsTest : public testing::TestWithParam<ResultsCase> {};

TEST_P(ResultsTest, AreWrittenAsBenchRunWroteThem) {
    std::istringstream figures(Golden(GetParam().figures));
    std::ostringstream results;
    WriteResults(ReadFigures(figures), GetParam().journal, results);
    EXPECT_EQ(results.str(), Golden(GetParam().results));
}

INSTANTIATE_TEST_SUITE_P(
    Runs,
    ResultsTest,
    testing::Values(
        // Targets, (c) with the journal's counts, and the memory cases; an even count of (c)'s runs.
        ResultsCase{"PlainWithWineAndMemory", "plain.figures", JournalCounts{1001, 1001, 1001, 3007, 0},
                    "plain.md"},
        // Neither (c) nor memory; an even count of runs each way.
        ResultsCase{"BlocksVariant", "blocks.figures", std::nullopt, "blocks.md"}),
    CaseName());

}  // namespace
}  // namespace rss::bench
