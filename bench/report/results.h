// bench/results.md (or bench/results-blocks.md): the benchmark's figures for a reader, in Markdown.
#pragma once

#include <optional>
#include <ostream>

#include "figures.h"
#include "journal_counts.h"

namespace rss::bench {

// The journal's counts go with figures.journal, when (c) ran with the journal on.
void WriteResults(const Figures& figures, const std::optional<JournalCounts>& journal, std::ostream& out);

}  // namespace rss::bench
