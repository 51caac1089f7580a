// The benchmark's targets: the runner adds next to nothing to what the database costs, grows linearly
// with the script, and holds no more of a script than a few times its largest piece, whatever its size.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures.h"
#include "size_summary.h"

namespace rss::bench {

// (a)'s peak memory may be this many times the largest piece (in bytes of the file), plus the base
// below.
inline constexpr double kMemoryPerPieceByte = 4;
inline constexpr double kMemoryBaseMib = 32;
// The whole program's peak under Wine on the large script of comments must stay below this.
inline constexpr double kWineLargeLimitMib = 100;

double MemoryLimitMib(long largest_piece_bytes);

// One line per target that the figures reach, saying what was measured and whether it was met.
std::vector<std::string> TargetLines(const std::vector<SizeSummary>& sizes,
                                     const std::vector<MemoryFigures>& memory,
                                     const std::optional<WineLargeFigures>& wine_large);

}  // namespace rss::bench
