// The benchmark's targets: the runner adds next to nothing to what the database costs, grows linearly
// with the script, and holds a script in memory at a small multiple of its size.
#pragma once

#include <string>
#include <vector>

#include "figures.h"
#include "size_summary.h"

namespace rss::bench {

// (a)'s peak memory may be this many times the script's size, plus the base below.
inline constexpr double kMemoryPerScriptByte = 2.5;
inline constexpr double kMemoryBaseMib = 50;

double MemoryLimitMib(long script_bytes);

// One line per target that the figures reach, saying what was measured and whether it was met.
std::vector<std::string> TargetLines(const std::vector<SizeSummary>& sizes,
                                     const std::vector<MemoryFigures>& memory);

}  // namespace rss::bench
