/*
 * Checks how the figures of (c) under Wine, its earlier build, (d) the VBScript and a 64-bit build
 * are read, summarised and reported. ReadFigures attaches before_run, peer_run and wine64_run
 * lines to the size of their statement count and keeps calls lines per way. Summarize gives each
 * way's median in seconds, and the program-to-peer ratio as the median of run-by-run ratios.
 * PeerLines writes a Markdown section from those summaries and TimeRows writes extra table rows;
 * without any of these records PeerLines writes nothing.
 */
#include "peers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "figures.h"
#include "size_summary.h"
#include "tables.h"

namespace rss::bench {
namespace {

using testing::ElementsAre;

Figures Read(const std::string& text) {
    std::istringstream input(text);
    return ReadFigures(input);
}

std::vector<SizeSummary> Summaries(const Figures& figures) {
    std::vector<SizeSummary> sizes;
    for (const SizeFigures& size : figures.sizes) {
        sizes.push_back(Summarize(size));
    }
    return sizes;
}

// (c), its earlier program and (d) ran alternately three times at 1000 statements, each run's
// milliseconds in that order; then each way once more with its calls counted.
const std::string kFigures = [] {
    // Each size needs paired a and b runs for Summarize to accept it.
    std::string text = "script 1000 60329\nrun 1000 1 a 0.03 4948 0.03\nrun 1000 1 b 0.03 4408 0.03\n";
    text += "wine 3 8.0\nwine_before d74cd4e^\n";
    // Each row is one round of program, before and peer milliseconds; the medians come to 3300,
    // 6000 and 3600.
    const int runs[3][3] = {{3000, 6000, 4000}, {3300, 6600, 3000}, {3600, 5400, 3600}};
    for (const auto& run : runs) {
        text += "wine_run 1000 " + std::to_string(run[0]) + "\nbefore_run 1000 " + std::to_string(run[1]) +
                "\npeer_run 1000 " + std::to_string(run[2]) + " 1190\n";
    }
    // Each calls line gives statements, way, look-ups and invokes.
    return text + "calls 1000 program 6 3010\ncalls 1000 before 3010 3010\ncalls 1000 peer 3574 3574\n";
}();

TEST(PeersTest, ReadsTheEarlierProgramThePeerAndTheCounts) {
    const Figures figures = Read(kFigures);
    EXPECT_EQ(figures.before_revision, "d74cd4e^");
    ASSERT_EQ(figures.sizes.size(), 1u);
    // Times stay in reading order, and peer_run's last field is the piece count.
    EXPECT_EQ(figures.sizes[0].before_milliseconds, (std::vector<double>{6000, 6600, 5400}));
    EXPECT_EQ(figures.sizes[0].peer_milliseconds, (std::vector<double>{4000, 3000, 3600}));
    EXPECT_EQ(figures.sizes[0].peer_pieces, 1190);
    ASSERT_EQ(figures.calls.size(), 3u);
    EXPECT_EQ(figures.calls[2].way, "peer");
    EXPECT_EQ(figures.calls[2].lookups, 3574);
}

TEST(PeersTest, ProgramAndPeerAreComparedRunByRun) {
    const std::vector<SizeSummary> sizes = Summaries(Read(kFigures));
    // 6000, 6600 and 5400 have a median of 6000 ms, which is 6.0 s.
    EXPECT_DOUBLE_EQ(sizes[0].before_wall_seconds, 6.0);
    EXPECT_DOUBLE_EQ(sizes[0].peer_wall_seconds, 3.6);
    // 3000/4000, 3300/3000, 3600/3600: the middle one of 0.75, 1 and 1.1.
    EXPECT_DOUBLE_EQ(sizes[0].wine_to_peer, 1.0);
}

// At 1000 statements, 3300 ms is 3.30 ms a statement, and 3.30 / 6.00 = 0.550. Round trips a
// statement are (look-ups + invokes) / statements: (6 + 3010) / 1000 = 3.02 and (3574 + 3574) /
// 1000 = 7.15.
TEST(PeersTest, SaysTheTimesTheRatioAndTheRoundTrips) {
    const Figures figures = Read(kFigures);
    EXPECT_THAT(
        PeerLines(figures, Summaries(figures)),
        ElementsAre(
            "## The program before and after, and a VBScript beside it", "",
            "- At 1000 statements: the program 3.30 ms a statement, before 6.00 ms (0.550 of it); the "
            "VBScript 3.60 ms a statement, over 1190 pieces cut at every \";\"; program / VBScript 1.000 "
            "(the median of the ratios of neighbouring runs).",
            "",
            "Round trips to the host's process, counted by the stand-in host in a run of their own (name "
            "look-ups by",
            "GetIDsOfNames and Invokes, start-up and Close included), and what they come to a statement:", "",
            "| Way | Statements | Look-ups | Invokes | Round trips a statement |",
            "|---|---:|---:|---:|---:|", "| (c) the program | 1000 | 6 | 3010 | 3.02 |",
            "| (c) the program before (d74cd4e^) | 1000 | 3010 | 3010 | 6.02 |",
            "| (d) the VBScript | 1000 | 3574 | 3574 | 7.15 |"));
}

// The a and b rows come first, then program, before and peer. 3.3 s over 1000 statements is 3300
// µs, and 3.3 s against b's 0.03 s is 110.0. The 0.1 is 60329 bytes in MiB at one decimal.
TEST(PeersTest, TheTimeTableHasARowForEach) {
    const std::vector<std::string> rows = TimeRows(Summaries(Read(kFigures))[0]);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(
        rows[2],
        "| 1000 | 0.1 | (c) program under Wine through the stand-in host | 3 | 3.300 | 3300 | | | 110.0 | |");
    EXPECT_EQ(rows[3], "| 1000 | 0.1 | (c) the same, the program before | 3 | 6.000 | 6000 | | | 200.0 | |");
    EXPECT_EQ(
        rows[4],
        "| 1000 | 0.1 | (d) VBScript through the stand-in host (cscript) | 3 | 3.600 | 3600 | | | 120.0 | |");
}

// The 32-bit program and the 64-bit one, alternately, with their calls counted.
TEST(PeersTest, TheSixtyFourBitProgramStandsBesideTheProgram) {
    // Program runs of 2000, 2200 and 2100 give 2100 ms, and 64-bit runs of 2600, 2400 and 2500
    // give 2500 ms, so 2.10 / 2.50 = 0.840.
    const Figures figures = Read(
        "script 1000 60329\nrun 1000 1 a 0.03 4948 0.03\nrun 1000 1 b 0.03 4408 0.03\nwine 3 8.0\n"
        "wine_run 1000 2000\nwine64_run 1000 2600\nwine_run 1000 2200\nwine64_run 1000 2400\n"
        "wine_run 1000 2100\nwine64_run 1000 2500\n"
        "calls 1000 program 6 3010\ncalls 1000 program64 6 3010\n");
    const std::vector<SizeSummary> sizes = Summaries(figures);
    EXPECT_DOUBLE_EQ(sizes[0].wine64_wall_seconds, 2.5);
    const std::vector<std::string> lines = PeerLines(figures, sizes);
    // Eleven lines: the heading, a blank, the sentence, a blank, two lines of text, a blank, the
    // table header, the separator and one row for each calls line.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(
        lines[2],
        "- At 1000 statements: the program 2.10 ms a statement, the 64-bit program 2.50 ms (0.840 of it).");
    EXPECT_EQ(lines[10], "| (c) the 64-bit program | 1000 | 6 | 3010 | 3.02 |");
    const std::vector<std::string> rows = TimeRows(sizes[0]);
    // Four rows: a, b, the program and the 64-bit program, whose 2.5 s against b's 0.03 s is 83.3.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], "| 1000 | 0.1 | (c) the same, the 64-bit program | 3 | 2.500 | 2500 | | | 83.3 | |");
}

// Only the program's own Wine runs are present, with no before, peer, 64-bit or calls records, so
// no section is written.
TEST(PeersTest, SaysNothingWithoutThem) {
    const Figures figures = Read(
        "script 1000 60329\n"
        "run 1000 1 a 0.03 4948 0.03\n"
        "run 1000 1 b 0.03 4408 0.03\n"
        "wine 1 8.0\n"
        "wine_run 1000 3000\n");
    EXPECT_TRUE(PeerLines(figures, Summaries(figures)).empty());
}

// A calls line must name a known way, so shell is refused while reading.
TEST(PeersTest, CallsOfAnUnknownWayAreRefused) {
    EXPECT_THROW(Read("calls 1000 shell 1 1\n"), std::runtime_error);
}

}  // namespace
}  // namespace rss::bench
