/*
 * Turns size summaries and memory runs into rows of Markdown tables, with every number formatted
 * by Fixed. TimeRows gives two rows for (a) and (b) and one more for each program that ran at the
 * size. MemoryRow and WineLargeRow give one row each and judge the run against its memory target.
 */
#include "tables.h"

#include "fixed.h"
#include "targets.h"

namespace rss::bench {
namespace {

// Cells go between '|' with a space on each side; an empty cell leaves one space, so {"1", "",
// "x"} gives "| 1 | | x |".
std::string Row(const std::vector<std::string>& cells) {
    std::string row = "|";
    for (const std::string& cell : cells) {
        row += cell.empty() ? " |" : " " + cell + " |";
    }
    return row;
}

std::string WayRow(const SizeSummary& size,
                   const std::string& way,
                   const WaySummary& figures,
                   double wall_ratio,
                   double processor_ratio) {
    // Peak KiB over 1024 gives MiB, and wall time over statements gives µs: 0.5 s over 1000
    // statements prints 500.00.
    return Row({std::to_string(size.statements), Fixed(Mebibytes(static_cast<double>(size.bytes)), 1), way,
                std::to_string(size.runs), Fixed(figures.wall_seconds, 3),
                Fixed(figures.wall_seconds / static_cast<double>(size.statements) * 1e6, 2),
                Fixed(figures.processor_seconds, 3), Fixed(static_cast<double>(figures.peak_kib) / 1024, 1),
                Fixed(wall_ratio, 3), Fixed(processor_ratio, 3)});
}

}  // namespace

std::vector<std::string> TimeRows(const SizeSummary& size) {
    std::vector<std::string> rows{
        WayRow(size, "(a) runner core, native", size.a, size.wall_ratio, size.processor_ratio),
        WayRow(size, "(b) sqlite3 shell", size.b, 1, 1),
    };
    // Programs run under Wine leave processor time, peak and processor ratio empty. They print µs
    // without decimals and the wall ratio to (b) with one decimal.
    const auto program_row = [&](const std::string& way, int runs, double seconds) {
        rows.push_back(Row({std::to_string(size.statements),
                            Fixed(Mebibytes(static_cast<double>(size.bytes)), 1), way, std::to_string(runs),
                            Fixed(seconds, 3), Fixed(seconds / static_cast<double>(size.statements) * 1e6, 0),
                            "", "", Fixed(seconds / size.b.wall_seconds, 1), ""}));
    };
    if (size.wine_runs > 0) {
        program_row("(c) program under Wine through the stand-in host", size.wine_runs,
                    size.wine_wall_seconds);
    }
    if (size.wine64_runs > 0) {
        program_row("(c) the same, the 64-bit program", size.wine64_runs, size.wine64_wall_seconds);
    }
    if (size.before_runs > 0) {
        program_row("(c) the same, the program before", size.before_runs, size.before_wall_seconds);
    }
    if (size.peer_runs > 0) {
        program_row("(d) VBScript through the stand-in host (cscript)", size.peer_runs,
                    size.peer_wall_seconds);
    }
    return rows;
}

// The target comes from MemoryLimitMib of the largest piece; a peak equal to it still counts as
// met.
std::string MemoryRow(const MemoryFigures& run) {
    const double peak_mib = static_cast<double>(run.peak_kib) / 1024;
    const double limit_mib = MemoryLimitMib(run.largest_piece_bytes);
    return Row({run.script == MemoryScript::kStatements ? "statements as above" : "one line, one statement",
                Fixed(Mebibytes(static_cast<double>(run.bytes)), 1), std::to_string(run.pieces),
                Fixed(run.wall_seconds, 2), Fixed(peak_mib, 1), std::to_string(run.largest_piece_bytes),
                Fixed(limit_mib, 1), peak_mib <= limit_mib ? "met" : "not met"});
}

// Against kWineLargeLimitMib the peak must stay strictly below. The last cell says yes only when
// both the piece count and the digest match.
std::string WineLargeRow(const WineLargeFigures& run) {
    const double peak_mib = static_cast<double>(run.peak_kib) / 1024;
    return Row({Fixed(Mebibytes(static_cast<double>(run.bytes)), 1), std::to_string(run.cut_pieces),
                std::to_string(run.largest_piece_bytes), Fixed(run.milliseconds / 1000, 1),
                Fixed(peak_mib, 1), peak_mib < kWineLargeLimitMib ? "met" : "not met",
                std::to_string(run.host_pieces), run.HostReceivedTheCut() ? "yes" : "no"});
}

}  // namespace rss::bench
