/*
 * Checks CountJournal, which reads a journal of host calls and counts Execute, DAL and Connection
 * calls, all member calls and failed name look-ups. Also checks HostCallsSentence, which turns a
 * journal run and those counts into one report sentence.
 */
#include "journal_counts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>

namespace rss::bench {
namespace {

// Start-up, two pieces (the second failing; members asked for as get and as method|get, as callers
// pass them), an unknown name and Close, as the stand-ins journal them.
constexpr const char* kJournal =
    "host Application#1 created\n"
    "host Application#1 BeginApplication method|get() -> ok\n"
    "host Application#1 OpenCompany method|get(BSTR&:\"Z:\\\\c\\\\Bench.ini\", BSTR:\"\", BSTR&:\"\", "
    "BSTR&:matched) -> BSTR:\"SM1\"\n"
    "host Company#1 created\n"
    "host Application#1 company method|get(BSTR&:\"SM1\") -> DISPATCH:Company#1\n"
    "host DAL#1 created\n"
    "host Company#1 DAL get() -> DISPATCH:DAL#1\n"
    "host Connection#1 created\n"
    "host DAL#1 Connection get() -> DISPATCH:Connection#1\n"
    "host Connection#1 Execute method|get(BSTR&:\"UPDATE item SET price = 1\") -> ok\n"
    "host Connection#1 released\n"
    "host DAL#1 released\n"
    "host Company#1 DAL method|get() -> DISPATCH:DAL#2\n"
    "host DAL#2 Connection method|get() -> DISPATCH:Connection#2\n"
    "host Connection#2 Execute method|get(BSTR&:\"\\r\\nDELETE FROM Nowhere\") -> failed 0x80004005 "
    "\"[SQLite]no such table: Nowhere (1)\"\n"
    "host Company#1 GetIDsOfNames \"Dal2\" -> failed 0x80020006\n"
    "host Application#1 CloseCompany method|get() -> ok\n"
    "host Application#1 released\n";

// Both the get and the method|get spellings count, and a failed Execute still counts. The 10 host
// calls are the member calls only. Creation, release and the GetIDsOfNames line are left out, and
// that last line counts only as a failed name.
TEST(JournalCountsTest, CountsTheHostsCallsByKind) {
    std::istringstream journal(kJournal);
    const JournalCounts counts = CountJournal(journal);
    EXPECT_EQ(counts.executes, 2);
    EXPECT_EQ(counts.dals, 2);
    EXPECT_EQ(counts.connections, 2);
    // Every member call, not the objects' creation and release nor the failed look-up.
    EXPECT_EQ(counts.host_calls, 10);
    EXPECT_EQ(counts.failed_names, 1);
}

TEST(JournalCountsTest, AnEmptyJournalCountsNothing) {
    std::istringstream journal("");
    const JournalCounts counts = CountJournal(journal);
    EXPECT_EQ(counts.executes + counts.dals + counts.connections + counts.host_calls + counts.failed_names,
              0);
}

TEST(HostCallsSentenceTest, GivesTheCallsPerPiece) {
    const JournalFigures run{1000, 18780, "journal.txt"};
    // The counts are, in order: executes, DAL, Connection, all host calls and failed names. The
    // pieces are the executes, one more than the statements. Per piece is (1001 + 1001 + 1001) /
    // 1001 = 3.00, and 18780 ms prints as 18.780 s.
    const JournalCounts counts{1001, 1001, 1001, 3007, 0};
    EXPECT_EQ(
        HostCallsSentence(run, counts),
        "1000 statements, 1001 pieces with the final line break (18.780 s from Run to the final box with "
        "the journal on): 1001 Execute, 1001 DAL and 1001 Connection calls, 3.00 per piece; 3007 calls "
        "into the host in all with start-up and Close; 0 failed name look-ups.");
}

// With no Execute there is no piece to divide by, so the sentence is refused with
// invalid_argument.
TEST(HostCallsSentenceTest, RefusesAJournalWithoutExecutes) {
    EXPECT_THROW(HostCallsSentence({1000, 5000, "journal.txt"}, {}), std::invalid_argument);
}

}  // namespace
}  // namespace rss::bench
