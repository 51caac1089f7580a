/*
 * Checks ReadFigures, which parses bench/run's figures text one fact per line: a keyword, then its
 * fields. Lines starting with '#' and blank lines are accepted and skipped. Machine facts fill
 * plain fields. A script line opens a size, and later run, wine_run and refused lines with the
 * same statement count attach to it. Memory, journal and wine_large lines fill records of their
 * own, which stay empty or unset when absent. Each malformed line throws runtime_error naming its
 * line number, counted from 1 with blank lines included.
 */
#include "figures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>

#include "case_name.h"

namespace rss::bench {
namespace {

// ReadFigures reads from a stream, so each check wraps its text in one.
Figures Read(const std::string& text) {
    std::istringstream input(text);
    return ReadFigures(input);
}

// Covers every kind of line. The 10000 size lists b before a, showing that the way field, not the
// order, decides where a run goes. The wine_run and refused lines after the 1000 script attach to
// that size, and the journal path keeps its space.
constexpr const char* kFigures =
    "# bench/run's figures\n"
    "variant blocks\n"
    "date 2026-12-13 05:59 UTC\n"
    "cores 2\n"
    "processor Intel(R) Xeon(R) Processor\n"
    "memory_kib 24641234\n"
    "kernel Linux 6.1.0-1\n"
    "sqlite 3.40.1\n"
    "compiler c++ (Debian 12.2.0-14) 12.2.0\n"
    "build_type Release\n"
    "copies_in /dev/shm\n"
    "load_before 0.93 0.89 0.79\n"
    "\n"
    "script 1000 60329\n"
    "run 1000 1 a 0.073311 4948 0.045478\n"
    "run 1000 1 b 0.046305 4408 0.044044\n"
    "wine 2 8.0 (Debian 8.0~repack-4)\n"
    "wine_run 1000 4414\n"
    "refused 1000 71\n"
    "journal 1000 3440 /tmp/a folder/journal.txt\n"
    "script 10000 605058\n"
    "run 10000 1 b 0.365193 4396 0.274315\n"
    "run 10000 1 a 0.322202 5932 0.275805\n"
    "load_after 1.31 1.14 0.92\n"
    "memory statements 20971520 336441 0.12 45000 105\n"
    "memory line 52428800 1 0.34 412467 52428800\n"
    "wine_large 2147483648 98765 61440 4194302 517 "
    "9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c 516 "
    "abababababababababababababababababababababababababababababababab\n";

// Text facts take the whole rest of the line, spaces included, so the three load averages stay one
// string.
TEST(FiguresTest, ReadsTheMachineAndTheRun) {
    const Figures figures = Read(kFigures);
    EXPECT_EQ(figures.variant, "blocks");
    EXPECT_EQ(figures.date, "2026-12-13 05:59 UTC");
    EXPECT_EQ(figures.cores, 2);
    EXPECT_EQ(figures.processor, "Intel(R) Xeon(R) Processor");
    EXPECT_EQ(figures.memory_kib, 24641234);
    EXPECT_EQ(figures.kernel, "Linux 6.1.0-1");
    EXPECT_EQ(figures.sqlite, "3.40.1");
    EXPECT_EQ(figures.compiler, "c++ (Debian 12.2.0-14) 12.2.0");
    EXPECT_EQ(figures.build_type, "Release");
    EXPECT_EQ(figures.copies_in, "/dev/shm");
    EXPECT_EQ(figures.load_before, "0.93 0.89 0.79");
    EXPECT_EQ(figures.load_after, "1.31 1.14 0.92");
}

TEST(FiguresTest, ReadsEachSizesRunsInOrder) {
    const Figures figures = Read(kFigures);
    ASSERT_EQ(figures.sizes.size(), 2U);
    const SizeFigures& small = figures.sizes[0];
    EXPECT_EQ(small.statements, 1000);
    EXPECT_EQ(small.bytes, 60329);
    ASSERT_EQ(small.a.size(), 1U);
    EXPECT_EQ(small.a[0].number, 1);
    EXPECT_DOUBLE_EQ(small.a[0].wall_seconds, 0.073311);
    EXPECT_EQ(small.a[0].peak_kib, 4948);
    EXPECT_DOUBLE_EQ(small.a[0].processor_seconds, 0.045478);
    ASSERT_EQ(small.b.size(), 1U);
    EXPECT_DOUBLE_EQ(small.b[0].wall_seconds, 0.046305);
    EXPECT_EQ(small.wine_milliseconds, std::vector<double>{4414});
    EXPECT_EQ(small.refused, 71);
    const SizeFigures& large = figures.sizes[1];
    EXPECT_EQ(large.statements, 10000);
    ASSERT_EQ(large.a.size(), 1U);
    EXPECT_DOUBLE_EQ(large.a[0].wall_seconds, 0.322202);
    // The 10000 size had no wine_run or refused line, so it keeps an empty list and a zero count.
    EXPECT_TRUE(large.wine_milliseconds.empty());
    EXPECT_FALSE(large.refused);
}

TEST(FiguresTest, ReadsWineTheJournalAndMemory) {
    const Figures figures = Read(kFigures);
    ASSERT_TRUE(figures.wine);
    EXPECT_EQ(figures.wine->runs, 2);
    EXPECT_EQ(figures.wine->version, "8.0 (Debian 8.0~repack-4)");
    ASSERT_TRUE(figures.journal);
    EXPECT_EQ(figures.journal->statements, 1000);
    EXPECT_DOUBLE_EQ(figures.journal->milliseconds, 3440);
    EXPECT_EQ(figures.journal->file, "/tmp/a folder/journal.txt");
    ASSERT_EQ(figures.memory.size(), 2U);
    EXPECT_EQ(figures.memory[0].script, MemoryScript::kStatements);
    EXPECT_EQ(figures.memory[0].bytes, 20971520);
    EXPECT_EQ(figures.memory[0].pieces, 336441);
    EXPECT_DOUBLE_EQ(figures.memory[0].wall_seconds, 0.12);
    EXPECT_EQ(figures.memory[0].peak_kib, 45000);
    EXPECT_EQ(figures.memory[0].largest_piece_bytes, 105);
    EXPECT_EQ(figures.memory[1].script, MemoryScript::kLine);
    EXPECT_EQ(figures.memory[1].largest_piece_bytes, 52428800);
    // The wine_large fields are, in order: bytes, milliseconds, peak KiB, largest piece, pieces
    // cut and their digest, then the host's piece count and digest.
    ASSERT_TRUE(figures.wine_large);
    EXPECT_EQ(figures.wine_large->bytes, 2147483648);
    EXPECT_DOUBLE_EQ(figures.wine_large->milliseconds, 98765);
    EXPECT_EQ(figures.wine_large->peak_kib, 61440);
    EXPECT_EQ(figures.wine_large->largest_piece_bytes, 4194302);
    EXPECT_EQ(figures.wine_large->cut_pieces, 517);
    EXPECT_EQ(figures.wine_large->cut_digest,
              "9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c9f2c");
    EXPECT_EQ(figures.wine_large->host_digest,
              "abababababababababababababababababababababababababababababababab");
    EXPECT_EQ(figures.wine_large->host_pieces, 516);
    // One piece fewer and another digest: the host did not receive what the core cuts.
    EXPECT_FALSE(figures.wine_large->HostReceivedTheCut());
}

// Without a variant line the variant is plain. With no Wine, journal, memory or wine_large lines,
// those stay unset or empty.
TEST(FiguresTest, WithoutWineOrMemoryThoseStayEmpty) {
    const Figures figures = Read("script 1000 60329\nrun 1000 1 a 1 1 1\nrun 1000 1 b 1 1 1\n");
    EXPECT_EQ(figures.variant, "plain");
    EXPECT_FALSE(figures.wine);
    EXPECT_FALSE(figures.journal);
    EXPECT_TRUE(figures.memory.empty());
    EXPECT_FALSE(figures.wine_large);
}

// One malformed input: name labels the case, text is fed to Read, and message is the exact what()
// expected.
struct BadLineCase {
    const char* name;
    const char* text;
    const char* message;
};

// Makes gtest print a case by its name instead of as raw bytes.
void PrintTo(const BadLineCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class BadLineTest : public testing::TestWithParam<BadLineCase> {};

// Passes only if Read throws runtime_error with exactly the expected message; a normal return
// reaches FAIL.
TEST_P(BadLineTest, IsRefusedWithItsLineNumber) {
    try {
        Read(GetParam().text);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines,
    BadLineTest,
    testing::Values(BadLineCase{"UnknownFact", "cores 2\nspeed 3\n", "figures, line 2: unknown fact speed"},
                    BadLineCase{"NotANumber", "cores two\n", "figures, line 1: not a number: two"},
                    BadLineCase{"NumberWithTrailingText", "script 1000 60kB\n",
                                "figures, line 1: not a number: 60kB"},
                    BadLineCase{"MissingField", "script 1000\n", "figures, line 1: a field is missing"},
                    BadLineCase{"ExtraField", "cores 2 4\n", "figures, line 1: unexpected 4"},
                    BadLineCase{"MissingText", "date\n", "figures, line 1: the text is missing"},
                    BadLineCase{"UnknownVariant", "variant fancy\n",
                                "figures, line 1: the variant is plain or blocks, not fancy"},
                    BadLineCase{"UnknownWay", "script 1 2\nrun 1 1 c 1 1 1\n",
                                "figures, line 2: the way is a or b, not c"},
                    BadLineCase{"RunBeforeItsScript", "run 1000 1 a 1 1 1\n",
                                "figures, line 1: no script of 1000 statements before it"},
                    BadLineCase{"WineRunOfAnotherSize", "script 1000 1\nwine_run 10000 5\n",
                                "figures, line 2: no script of 10000 statements before it"},
                    BadLineCase{"SameRunTwice", "script 1 2\nrun 1 1 a 1 1 1\n\nrun 1 1 a 2 2 2\n",
                                "figures, line 4: run 1 of a twice"},
                    BadLineCase{"UnknownMemoryScript", "memory huge 1 1 1 1 1\n",
                                "figures, line 1: a memory script is statements or line, not huge"},
                    BadLineCase{"MemoryWithoutItsLargestPiece", "memory line 52428800 1 0.34 412467\n",
                                "figures, line 1: a field is missing"},
                    BadLineCase{"WineLargeWithoutTheHostsDigest", "wine_large 1 2 3 4 5 ab 5\n",
                                "figures, line 1: a field is missing"}),
    CaseName());

}  // namespace
}  // namespace rss::bench
