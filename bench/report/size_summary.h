// What the results say of one size of the time runs, computed from its raw figures.
#pragma once

#include "figures.h"

namespace rss::bench {

struct WaySummary {
    double wall_seconds = 0;       // the median of the way's runs
    double processor_seconds = 0;  // the median of the way's runs
    long peak_kib = 0;             // the highest of the way's runs
};

struct SizeSummary {
    long statements = 0;
    long bytes = 0;
    int runs = 0;  // of each way
    WaySummary a;
    WaySummary b;
    // The medians of the ratios a / b of the runs of the same number, which ran next to each other: a
    // load that comes and goes touches both runs of a pair alike.
    double wall_ratio = 0;
    double processor_ratio = 0;
    int wine_runs = 0;
    double wine_wall_seconds = 0;  // the median of (c)'s runs, when there were any
    int wine64_runs = 0;
    double wine64_wall_seconds = 0;  // the median of the runs of (c)'s 64-bit program
    int before_runs = 0;
    double before_wall_seconds = 0;  // the median of the runs of (c)'s earlier program
    int peer_runs = 0;
    double peer_wall_seconds = 0;  // the median of (d)'s runs
    long peer_pieces = 0;
    // The median of the ratios (c) / (d) of the runs of the same number, which ran next to each other.
    double wine_to_peer = 0;

    double MicrosecondsPerStatementA() const { return a.wall_seconds / statements * 1e6; }
    double MicrosecondsPerStatementB() const { return b.wall_seconds / statements * 1e6; }
};

// Throws std::invalid_argument when a size has no runs or a run of one way has no partner of the other.
SizeSummary Summarize(const SizeFigures& size);

}  // namespace rss::bench
