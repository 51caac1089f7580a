// Writes the benchmark's results from the raw figures that bench/run recorded (their format is in
// figures.h), reading the stand-ins' journal that the figures name.
//
//   rss_bench_report FIGURES RESULTS

#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "figures.h"
#include "journal_counts.h"
#include "results.h"

namespace {

std::ifstream Open(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " FIGURES RESULTS\n";
        return 2;
    }
    try {
        std::ifstream figures_file = Open(argv[1]);
        const rss::bench::Figures figures = rss::bench::ReadFigures(figures_file);
        std::optional<rss::bench::JournalCounts> journal;
        if (figures.journal) {
            std::ifstream journal_file = Open(figures.journal->file);
            journal = rss::bench::CountJournal(journal_file);
        }
        // Written whole or not at all: a report that fails halfway leaves the old results alone.
        std::ostringstream text;
        rss::bench::WriteResults(figures, journal, text);
        std::ofstream results(argv[2], std::ios::binary);
        if (!(results << text.str()).flush()) {
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        }
    } catch (const std::exception& error) {
        std::cerr << "rss_bench_report: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
