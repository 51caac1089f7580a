// The rows of the results' tables, in Markdown.
#pragma once

#include <string>
#include <vector>

#include "figures.h"
#include "size_summary.h"

namespace rss::bench {

// (a) and (b), then (c) when it ran at that size; the ratios are to (b).
std::vector<std::string> TimeRows(const SizeSummary& size);

// A run of (a) with an Execute that does nothing, against its memory target.
std::string MemoryRow(const MemoryFigures& run);

// The run of (c) on the large script of comments, against its memory target, and whether the host
// received the pieces cut natively.
std::string WineLargeRow(const WineLargeFigures& run);

}  // namespace rss::bench
