// The rows of the results' tables, in Markdown.
#pragma once

#include <string>
#include <vector>

#include "figures.h"
#include "size_summary.h"

namespace rss::bench {

// (a) and (b), then (c) when it ran at that size; the ratios are to (b).
std::vector<std::string> TimeRows(const SizeSummary& size);

// A run of (a) with an Execute that does nothing; the statements' script has a memory target.
std::string MemoryRow(const MemoryFigures& run);

}  // namespace rss::bench
