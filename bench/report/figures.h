// The raw figures of one run of bench/run, as it records them in a file: one fact a line, its name
// first, numbers as the tools printed them.
//
//   variant plain|blocks
//   date <text>                          when the run was made, as the results say it
//   cores <count>
//   processor <text>
//   memory_kib <KiB>                     the machine's memory
//   kernel <text>
//   sqlite <version>
//   compiler <text>                      the first line of the compiler's --version
//   build_type <CMAKE_BUILD_TYPE>        of the runner
//   copies_in <folder>                   where the database copies lived
//   load_before <1 min> <5 min> <15 min>
//   load_after <1 min> <5 min> <15 min>
//   script <statements> <bytes>          one size of the time runs, in the order they ran
//   run <statements> <number> <a|b> <wall s> <peak KiB> <processor s>
//   wine <runs per size> <version>       (c) was run
//   wine_run <statements> <ms>           one run of (c), from the Run click to the final box
//   wine64_run <statements> <ms>         one run of (c) with the 64-bit program, as wine_run
//   wine_before <revision>               (c) ran a second program too, built from that revision
//   before_run <statements> <ms>         one run of that program, as wine_run
//   peer_run <statements> <ms> <pieces>  one run of (d), the VBScript peer: its loop over the pieces
//   calls <statements> <way> <lookups> <invokes>
//                                        the GetIDsOfNames and Invoke calls that reached the host's
//                                        server in a run of that way: program, program64, before or peer
//   refused <statements> <count>         the pieces SQLite's ODBC driver refused in (c)'s first run
//   journal <statements> <ms> <file>     the run of (c) with the stand-ins' journal on, and the journal
//   memory statements|line <bytes> <pieces> <wall s> <peak KiB> <largest piece bytes>
//                                        a run of (a) with an Execute that does nothing
//   wine_large <bytes> <ms> <peak KiB> <largest piece bytes> <cut pieces> <cut sha256> <host pieces>
//              <host sha256>             the run of (c) on a large script of comments: the program's
//                                        peak, and the pieces cut natively against those the host
//                                        received (bench/pieces.cpp)
//
// Empty lines and lines that begin with # are skipped.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace rss::bench {

struct TimedRun {
    int number = 0;
    double wall_seconds = 0;
    long peak_kib = 0;
    double processor_seconds = 0;
};

// One size of the time runs: (a) the runner's core, (b) the sqlite3 shell, (c) the whole program.
struct SizeFigures {
    long statements = 0;
    long bytes = 0;
    std::vector<TimedRun> a;
    std::vector<TimedRun> b;
    std::vector<double> wine_milliseconds;
    std::vector<double> wine64_milliseconds;
    std::optional<long> refused;
    std::vector<double> before_milliseconds;
    std::vector<double> peer_milliseconds;
    std::optional<long> peer_pieces;
};

struct WineFigures {
    int runs = 0;
    std::string version;
};

// The round trips of one run, as the stand-in host counted them.
struct CallCounts {
    long statements = 0;
    std::string way;  // program, program64, before or peer
    long lookups = 0;
    long invokes = 0;
};

struct JournalFigures {
    long statements = 0;
    double milliseconds = 0;
    std::string file;
};

enum class MemoryScript { kStatements, kLine };

struct MemoryFigures {
    MemoryScript script = MemoryScript::kStatements;
    long bytes = 0;
    long pieces = 0;
    double wall_seconds = 0;
    long peak_kib = 0;
    long largest_piece_bytes = 0;
};

// (c) on a large script of long comment pieces: what it took, and whether the host received what the
// runner's core cuts.
struct WineLargeFigures {
    long bytes = 0;
    double milliseconds = 0;
    long peak_kib = 0;
    long largest_piece_bytes = 0;
    long cut_pieces = 0;
    std::string cut_digest;
    long host_pieces = 0;
    std::string host_digest;

    bool HostReceivedTheCut() const { return host_pieces == cut_pieces && host_digest == cut_digest; }
};

struct Figures {
    std::string variant = "plain";
    std::string date;
    int cores = 0;
    std::string processor;
    long memory_kib = 0;
    std::string kernel;
    std::string sqlite;
    std::string compiler;
    std::string build_type;
    std::string copies_in;
    std::string load_before;
    std::string load_after;
    std::vector<SizeFigures> sizes;
    std::optional<WineFigures> wine;
    std::optional<JournalFigures> journal;
    std::vector<MemoryFigures> memory;
    std::optional<WineLargeFigures> wine_large;
    std::string before_revision;
    std::vector<CallCounts> calls;
};

// Throws std::runtime_error naming the line of a fact it does not know or cannot read.
Figures ReadFigures(std::istream& input);

}  // namespace rss::bench
