/*
 * Reduces the raw runs of one size to the medians, peaks and ratios the tables print. Summarize
 * checks that (a) and (b) ran equally often and summarizes each way. It pairs every run of (a)
 * with the (b) of its number to get the ratios. Last, it takes the medians of (c), its 64-bit and
 * earlier programs and (d), converting milliseconds to seconds.
 */
#include "size_summary.h"

#include <algorithm>
#include <string>
#include <vector>

#include "median.h"

namespace rss::bench {
namespace {

// Wall and processor times are medians over the runs and the peak is the highest; Median throws on
// empty runs, which Summarize rules out first.
WaySummary SummarizeWay(const std::vector<TimedRun>& runs) {
    WaySummary way;
    std::vector<double> wall;
    std::vector<double> processor;
    for (const TimedRun& run : runs) {
        wall.push_back(run.wall_seconds);
        processor.push_back(run.processor_seconds);
        way.peak_kib = std::max(way.peak_kib, run.peak_kib);
    }
    way.wall_seconds = Median(wall);
    way.processor_seconds = Median(processor);
    return way;
}

// Looks the partner up by number, not by position; when two (b) runs share a number, the first is
// taken.
const TimedRun& Partner(const SizeFigures& size, const TimedRun& a) {
    const auto found =
        std::find_if(size.b.begin(), size.b.end(), [&](const TimedRun& b) { return b.number == a.number; });
    if (found == size.b.end()) {
        throw std::invalid_argument("run " + std::to_string(a.number) + " of (a) at " +
                                    std::to_string(size.statements) + " statements has no (b) beside it");
    }
    return *found;
}

}  // namespace

SizeSummary Summarize(const SizeFigures& size) {
    if (size.a.empty() || size.a.size() != size.b.size()) {
        throw std::invalid_argument("the ways at " + std::to_string(size.statements) + " statements ran " +
                                    std::to_string(size.a.size()) + " and " + std::to_string(size.b.size()) +
                                    " times");
    }
    SizeSummary summary;
    summary.statements = size.statements;
    summary.bytes = size.bytes;
    summary.runs = static_cast<int>(size.a.size());
    summary.a = SummarizeWay(size.a);
    summary.b = SummarizeWay(size.b);
    std::vector<double> wall_ratios;
    std::vector<double> processor_ratios;
    for (const TimedRun& a : size.a) {
        // Equal counts do not prove pairing: a run of (a) whose number no (b) carries still throws
        // here.
        const TimedRun& b = Partner(size, a);
        // One pair's ratio a / b: 1.2 s against 1.0 s gives 1.2.
        wall_ratios.push_back(a.wall_seconds / b.wall_seconds);
        processor_ratios.push_back(a.processor_seconds / b.processor_seconds);
    }
    summary.wall_ratio = Median(wall_ratios);
    summary.processor_ratio = Median(processor_ratios);
    summary.wine_runs = static_cast<int>(size.wine_milliseconds.size());
    if (!size.wine_milliseconds.empty()) {
        // A median of 2500 ms becomes 2.5 s; without runs, the seconds stay 0.
        summary.wine_wall_seconds = Median(size.wine_milliseconds) / 1000;
    }
    summary.wine64_runs = static_cast<int>(size.wine64_milliseconds.size());
    if (!size.wine64_milliseconds.empty()) {
        summary.wine64_wall_seconds = Median(size.wine64_milliseconds) / 1000;
    }
    summary.before_runs = static_cast<int>(size.before_milliseconds.size());
    if (!size.before_milliseconds.empty()) {
        summary.before_wall_seconds = Median(size.before_milliseconds) / 1000;
    }
    summary.peer_runs = static_cast<int>(size.peer_milliseconds.size());
    if (!size.peer_milliseconds.empty()) {
        summary.peer_wall_seconds = Median(size.peer_milliseconds) / 1000;
        summary.peer_pieces = size.peer_pieces.value_or(0);
        std::vector<double> ratios;
        // Here (c) and (d) are paired by position, not by number, and only as far as the shorter
        // list goes; with no (c) runs, wine_to_peer stays 0.
        for (std::size_t i = 0; i < std::min(size.wine_milliseconds.size(), size.peer_milliseconds.size());
             ++i) {
            ratios.push_back(size.wine_milliseconds[i] / size.peer_milliseconds[i]);
        }
        if (!ratios.empty()) {
            summary.wine_to_peer = Median(ratios);
        }
    }
    return summary;
}

}  // namespace rss::bench
