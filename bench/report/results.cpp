/*
 * Writes the whole of the Markdown results from the figures and the journal's counts. WriteResults
 * summarizes every size first. It then writes, in order, the header, the targets, the time table,
 * the paragraph on (c), the peers' section, the memory table and the large run of (c). Each part
 * whose figures were not recorded is left out. The helpers only write to the stream and keep no
 * state of their own.
 */
#include "results.h"

#include <string>
#include <vector>

#include "fixed.h"
#include "peers.h"
#include "size_summary.h"
#include "tables.h"
#include "targets.h"

namespace rss::bench {
namespace {

// Each line ends with '\n', the last one too.
void WriteLines(const std::vector<std::string>& lines, std::ostream& out) {
    for (const std::string& line : lines) {
        out << line << '\n';
    }
}

// memory_kib over 1048576 gives GiB, so 16777216 KiB prints as 16.0.
void WriteHeader(const Figures& figures, std::ostream& out) {
    out << "# Benchmark results\n"
           "\n"
           "Written by `bash bench/run` on "
        << figures.date
        << ".\n"
           "\n"
           "- Machine: "
        << figures.cores << " cores, " << figures.processor << ", "
        << Fixed(static_cast<double>(figures.memory_kib) / 1048576, 1) << " GiB of memory; " << figures.kernel
        << ".\n"
           "- SQLite "
        << figures.sqlite << " (the shell and the runner use the same library); " << figures.compiler
        << "; runner built with CMAKE_BUILD_TYPE=" << figures.build_type << ".\n";
    // Only the blocks variant gets the paragraph on what its scripts hold; any other variant,
    // plain included, gets none.
    if (figures.variant == "blocks") {
        out << "- Scripts of the blocks variant: one statement in a hundred creates a trigger (a BEGIN ... "
               "END body\n"
               "  of two statements and a CASE) and a later one drops it, one in ten sets a price by a CASE, "
               "one in\n"
               "  a thousand begins a transaction and a later one commits it, and a GO line follows every "
               "trigger and\n"
               "  one statement in a hundred besides.\n";
    }
    // load_before and load_after are printed as recorded, three numbers in one text.
    out << "- Database copies in " << figures.copies_in
        << "; runs alternate between the ways; times are the medians of each way,\n"
           "  ratios the medians of the ratios of neighbouring runs (a, b), peaks the highest.\n"
           "- Load average of the machine (1, 5, 15 minutes): "
        << figures.load_before << " before, " << figures.load_after << " after the time runs.\n\n";
}

// Joins the sizes that recorded refusals, as "3 at 1000 statements, 5 at 10000 statements". The
// text is empty when no size has the count, and the sentence then ends on its colon.
std::string RefusedCounts(const Figures& figures) {
    std::string counts;
    for (const SizeFigures& size : figures.sizes) {
        if (size.refused) {
            counts += (counts.empty() ? "" : ", ") + std::to_string(*size.refused) + " at " +
                      std::to_string(size.statements) + " statements";
        }
    }
    return counts;
}

void WriteWine(const Figures& figures,
               const WineFigures& wine,
               const std::optional<JournalCounts>& journal,
               std::ostream& out) {
    // The journal sentence comes only when the figures name a journal and its counts were passed
    // in. HostCallsSentence throws when that journal holds no Execute, and the exception leaves
    // WriteResults.
    out << "(c) is the whole of RunSqlScript.exe, built with mingw-w64 (Release), under Wine " << wine.version
        << "\n"
           "on an Xvfb display, clicked through by `rss_bench_wine_session.exe`; the stand-in host runs "
           "each\n"
           "piece on the company's SQLite database through Wine's odbc32, unixODBC and the SQLite ODBC "
           "driver.\n"
           "Wall time from the Run click to the final box (looked for every 20 ms), the median of "
        << wine.runs
        << " runs,\n"
           "each on a fresh copy of the database; the ratio is to (b)'s median. Processor time and peak "
           "memory\n"
           "are spread over the program, the host's server and wineserver, and are not given. In the first\n"
           "run of each size every failure of (a) must be in the log; SQLite's ODBC driver also refuses, as\n"
           "\"only one SQL statement allowed\", the pieces that begin with a comment holding \";\", which\n"
           "sqlite3_exec and the shell run: "
        << RefusedCounts(figures)
        << ".\n"
           "\n"
           "Calls into the host, counted from the stand-ins' journal in a separate run: "
        << (figures.journal && journal ? HostCallsSentence(*figures.journal, *journal) : "") << "\n";
    // The fixed paragraph on six round trips a piece appears only when no calls were counted;
    // counted calls get their table in the peers' section instead.
    if (figures.calls.empty()) {
        // What runs without counted calls showed, when the program looked every name up at every call.
        out << "Each piece costs three cross-process Invokes (the DAL of the company, the Connection of that "
               "DAL,\n"
               "Execute), and each of them a GetIDsOfNames before it (not journaled: only unknown names "
               "are), as "
               "the\n"
               "program looks every member up by its name at every call and the objects are new references "
               "each\n"
               "time: six round trips to the host's process per statement.\n";
    }
}

// One row per memory run, in the order the figures list them; the Memory heading is written here.
void WriteMemory(const std::vector<MemoryFigures>& memory, std::ostream& out) {
    out << "\n"
           "## Memory\n"
           "\n"
           "The runner's core natively, with an Execute that does nothing; peak resident memory of the "
           "process.\n"
           "The largest piece is counted in bytes of the file, as the core cuts it.\n"
           "\n"
           "| Script | MiB | Pieces | Wall s | Peak MiB | Largest piece, bytes | Target MiB (32 + 4 x "
           "largest "
           "piece) | Target |\n"
           "|---|---:|---:|---:|---:|---:|---:|---|\n";
    for (const MemoryFigures& run : memory) {
        out << MemoryRow(run) << '\n';
    }
}

// The large run of (c) gets its own explanation and a one-row table under the Memory section.
void WriteWineLarge(const WineLargeFigures& run, std::ostream& out) {
    out << "\n"
           "The 32-bit program under Wine, as (c) runs it, on a script of a few statements and long runs of "
           "\"--\"\n"
           "comment lines with a line of a lone \";\" before any piece grows past 4 MiB, with the stand-ins' "
           "journal\n"
           "on. Its peak is the highest VmHWM of the RunSqlScript.exe process, read from /proc every 100 ms "
           "of\n"
           "the run; the time runs from the Run click to the final box and includes the host's journal. "
           "The\n"
           "host received the pieces cut natively when the count and the SHA-256 of the Execute texts it\n"
           "journaled equal those of the pieces that the core cuts from the same file "
           "(`rss_bench_pieces`).\n"
           "\n"
           "| Script MiB | Pieces cut | Largest piece, bytes | Run s | Peak MiB | Below 100 MiB | Pieces "
           "received | Same pieces |\n"
           "|---:|---:|---:|---:|---:|---|---:|---|\n"
        << WineLargeRow(run) << '\n';
}

}  // namespace

// Summarize throws on a size whose ways ran unequally or unpaired. As every size is summarized
// before the header, such figures write nothing to out.
void WriteResults(const Figures& figures, const std::optional<JournalCounts>& journal, std::ostream& out) {
    std::vector<SizeSummary> sizes;
    for (const SizeFigures& size : figures.sizes) {
        sizes.push_back(Summarize(size));
    }
    WriteHeader(figures, out);
    // The Targets section and its heading appear only when TargetLines returns lines.
    const std::vector<std::string> targets = TargetLines(sizes, figures.memory, figures.wine_large);
    if (!targets.empty()) {
        out << "## Targets\n\n";
        WriteLines(targets, out);
        out << '\n';
    }
    out << "## Time\n"
           "\n"
           "| Statements | Script MiB | Way | Runs | Wall s | µs per statement | Processor s | Peak MiB | "
           "Ratio to "
           "(b), wall | Ratio to (b), processor |\n"
           "|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|\n";
    // Each size adds (a), (b), and each of (c) and (d) that ran at it.
    for (const SizeSummary& size : sizes) {
        WriteLines(TimeRows(size), out);
    }
    out << '\n';
    if (figures.wine) {
        WriteWine(figures, *figures.wine, journal, out);
    }
    const std::vector<std::string> peers = PeerLines(figures, sizes);
    if (!peers.empty()) {
        out << '\n';
        WriteLines(peers, out);
    }
    if (!figures.memory.empty()) {
        WriteMemory(figures.memory, out);
    }
    if (figures.wine_large) {
        // WriteWineLarge writes no heading of its own, so without memory runs the Memory heading
        // comes here, and the section is headed once either way.
        if (figures.memory.empty()) {
            out << "\n## Memory\n";
        }
        WriteWineLarge(*figures.wine_large, out);
    }
}

}  // namespace rss::bench
