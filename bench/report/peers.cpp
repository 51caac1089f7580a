/*
 * Builds the Markdown section that sets the whole program beside its 64-bit build, its earlier
 * build and the VBScript peer, from the size summaries and the counted calls. PeerLines writes one
 * line a size and then the table of round trips. Only at the end does it put the heading in front,
 * so a run with nothing to compare gets no section at all.
 */
#include "peers.h"

#include "fixed.h"

namespace rss::bench {
namespace {

// Seconds over statements, in milliseconds: 2 s over 1000 statements give 2.00 ms.
std::string MillisecondsPerStatement(double seconds, long statements) {
    return Fixed(seconds / static_cast<double>(statements) * 1000, 2) + " ms";
}

// Any way other than program, program64 or before is named as the VBScript.
std::string WayName(const Figures& figures, const std::string& way) {
    if (way == "program") {
        return "(c) the program";
    }
    if (way == "program64") {
        return "(c) the 64-bit program";
    }
    if (way == "before") {
        return "(c) the program before (" + figures.before_revision + ")";
    }
    return "(d) the VBScript";
}

}  // namespace

std::vector<std::string> PeerLines(const Figures& figures, const std::vector<SizeSummary>& sizes) {
    std::vector<std::string> lines;
    for (const SizeSummary& size : sizes) {
        // A size goes in only when (c) ran there and at least one other way did too, as every part
        // of the line compares with (c).
        if (size.wine_runs == 0 || (size.wine64_runs == 0 && size.before_runs == 0 && size.peer_runs == 0)) {
            continue;
        }
        std::string line = "- At " + std::to_string(size.statements) + " statements: the program " +
                           MillisecondsPerStatement(size.wine_wall_seconds, size.statements) + " a statement";
        if (size.wine64_runs > 0) {
            // The "of it" ratios are (c)'s time over the other's: 2.0 s against 1.6 s gives 1.250.
            line += ", the 64-bit program " +
                    MillisecondsPerStatement(size.wine64_wall_seconds, size.statements) + " (" +
                    Fixed(size.wine_wall_seconds / size.wine64_wall_seconds, 3) + " of it)";
        }
        if (size.before_runs > 0) {
            line += ", before " + MillisecondsPerStatement(size.before_wall_seconds, size.statements) + " (" +
                    Fixed(size.wine_wall_seconds / size.before_wall_seconds, 3) + " of it)";
        }
        if (size.peer_runs > 0) {
            line += "; the VBScript " + MillisecondsPerStatement(size.peer_wall_seconds, size.statements) +
                    " a statement, over " + std::to_string(size.peer_pieces) + " pieces cut at every \";\"" +
                    "; program / VBScript " + Fixed(size.wine_to_peer, 3) +
                    " (the median of the ratios of neighbouring runs)";
        }
        lines.push_back(line + ".");
    }
    if (!figures.calls.empty()) {
        if (!lines.empty()) {
            // An empty line keeps the table apart from the lines above it.
            lines.emplace_back("");
        }
        lines.emplace_back(
            "Round trips to the host's process, counted by the stand-in host in a run of their own (name "
            "look-ups by");
        lines.emplace_back(
            "GetIDsOfNames and Invokes, start-up and Close included), and what they come to a statement:");
        lines.emplace_back("");
        lines.emplace_back("| Way | Statements | Look-ups | Invokes | Round trips a statement |");
        lines.emplace_back("|---|---:|---:|---:|---:|");
        // Round trips a statement are look-ups and Invokes together over the statements: 3000 and
        // 3000 over 1000 give 6.00.
        for (const CallCounts& calls : figures.calls) {
            lines.push_back("| " + WayName(figures, calls.way) + " | " + std::to_string(calls.statements) +
                            " | " + std::to_string(calls.lookups) + " | " + std::to_string(calls.invokes) +
                            " | " +
                            Fixed(static_cast<double>(calls.lookups + calls.invokes) /
                                      static_cast<double>(calls.statements),
                                  2) +
                            " |");
        }
    }
    if (!lines.empty()) {
        lines.insert(lines.begin(), {"## The program before and after, and a VBScript beside it", ""});
    }
    return lines;
}

}  // namespace rss::bench
