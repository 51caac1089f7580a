// The host's calls of one run of the whole program, counted from the stand-ins' journal (its format is
// in standin/README.md).
#pragma once

#include <istream>
#include <string>

#include "figures.h"

namespace rss::bench {

struct JournalCounts {
    long executes = 0;      // Execute calls: one per piece
    long dals = 0;          // Company.DAL gets
    long connections = 0;   // DAL.Connection gets
    long host_calls = 0;    // every call into the host, start-up and Close included
    long failed_names = 0;  // names the stand-ins did not know (known ones are not journaled)
};

JournalCounts CountJournal(std::istream& journal);

// The sentence of the results on those calls. Throws std::invalid_argument when no Execute was
// journaled, as there is then nothing to say per piece.
std::string HostCallsSentence(const JournalFigures& run, const JournalCounts& counts);

}  // namespace rss::bench
