// What the results say of the whole program beside its earlier build and beside its peer, a VBScript
// run by Wine's cscript: the time a statement, the ratio program / VBScript, and the round trips to the
// host's process that each makes a statement.
#pragma once

#include <string>
#include <vector>

#include "figures.h"
#include "size_summary.h"

namespace rss::bench {

// The section's lines in Markdown; none when the run had neither an earlier program, nor the peer, nor
// counted calls.
std::vector<std::string> PeerLines(const Figures& figures, const std::vector<SizeSummary>& sizes);

}  // namespace rss::bench
