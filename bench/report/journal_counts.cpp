/*
 * Counts the host's calls in a journal line by line, and turns the counts into the results'
 * sentence on them. CountJournal tests each line once against every pattern, so one line can add
 * to several counts. HostCallsSentence then divides by the Execute count, which must not be zero.
 */
#include "journal_counts.h"

#include <regex>
#include <stdexcept>

#include "fixed.h"

namespace rss::bench {

JournalCounts CountJournal(std::istream& journal) {
    // Each pattern asks for a space, the member's name, any run of lowercase letters and '|', then
    // get(). The patterns are static, so each is built once for all calls.
    static const std::regex dal(R"( DAL [a-z|]*get\(\))");
    static const std::regex connection(R"( Connection [a-z|]*get\(\))");
    static const std::regex host_call(R"(^host [A-Za-z]+#[0-9]+ [A-Za-z]+ [a-z|]+\()");
    JournalCounts counts;
    std::string line;
    while (std::getline(journal, line)) {
        counts.executes += line.find(" Execute method") != std::string::npos;
        counts.dals += std::regex_search(line, dal);
        counts.connections += std::regex_search(line, connection);
        counts.host_calls += std::regex_search(line, host_call);
        counts.failed_names += line.find(" GetIDsOfNames ") != std::string::npos;
    }
    return counts;
}

std::string HostCallsSentence(const JournalFigures& run, const JournalCounts& counts) {
    if (counts.executes == 0) {
        throw std::invalid_argument("the journal " + run.file + " holds no Execute");
    }
    // Calls per piece are Execute, DAL and Connection together, over Execute: 100, 100 and 100
    // give 3.00.
    const double per_piece = static_cast<double>(counts.executes + counts.dals + counts.connections) /
                             static_cast<double>(counts.executes);
    return std::to_string(run.statements) + " statements, " + std::to_string(counts.executes) +
           " pieces with the final line break (" + Fixed(run.milliseconds / 1000, 3) +
           " s from Run to the final box with the journal on): " + std::to_string(counts.executes) +
           " Execute, " + std::to_string(counts.dals) + " DAL and " + std::to_string(counts.connections) +
           " Connection calls, " + Fixed(per_piece, 2) + " per piece; " + std::to_string(counts.host_calls) +
           " calls into the host in all with start-up and Close; " + std::to_string(counts.failed_names) +
           " failed name look-ups.";
}

}  // namespace rss::bench
