/*
 * Turns summarised benchmark figures into Markdown bullet lines, one for each target the figures
 * reach, each with the measured numbers and a met or missed verdict. TargetLines looks sizes up by
 * exact statement count, so a size that was not run just drops its lines. It then adds one line
 * for each memory run in input order and, last, one for the large run under Wine if there is one.
 * Verdicts compare unrounded values, so a printed figure can equal its limit and still be missed.
 */
#include "targets.h"

#include <algorithm>

#include "fixed.h"

namespace rss::bench {
namespace {

// Compared with <= against the unrounded wall-time ratio, so 1.0504 prints as 1.050 and is still
// missed.
constexpr double kRatioLimit = 1.05;
// Bound on (a)'s microseconds per statement at 10^6 divided by that at 10^4, compared with <=.
constexpr double kGrowthLimit = 1.2;

// Returns the first summary with exactly this statement count, or nullptr. The pointer points into
// sizes and holds only while that vector is unchanged.
const SizeSummary* Find(const std::vector<SizeSummary>& sizes, long statements) {
    const auto found = std::find_if(sizes.begin(), sizes.end(),
                                    [&](const SizeSummary& size) { return size.statements == statements; });
    return found == sizes.end() ? nullptr : &*found;
}

std::string Verdict(bool met) {
    return met ? "met" : "missed";
}

}  // namespace

// Base plus four times the largest piece in MiB. A 52428800-byte piece is 50 MiB, so the limit is
// 32 + 200 = 232 MiB. A zero-byte piece leaves the 32 MiB base.
double MemoryLimitMib(long largest_piece_bytes) {
    return kMemoryBaseMib + kMemoryPerPieceByte * Mebibytes(static_cast<double>(largest_piece_bytes));
}

std::vector<std::string> TargetLines(const std::vector<SizeSummary>& sizes,
                                     const std::vector<MemoryFigures>& memory,
                                     const std::optional<WineLargeFigures>& wine_large) {
    std::vector<std::string> lines;
    // Only these two sizes carry the ratio target, so summaries of other sizes, such as 1000, give
    // no ratio line.
    for (const long statements : {100'000L, 1'000'000L}) {
        if (const SizeSummary* size = Find(sizes, statements)) {
            lines.push_back("- (a)/(b) at " + std::to_string(statements) + " statements at most " +
                            Fixed(kRatioLimit, 2) + ": " + Fixed(size->wall_ratio, 3) + " in wall time (" +
                            Fixed(size->processor_ratio, 3) + " in processor time), " +
                            Verdict(size->wall_ratio <= kRatioLimit) + ".");
        }
    }
    // The growth line needs both ends; if either size is absent, nothing is written.
    const SizeSummary* small = Find(sizes, 10'000);
    const SizeSummary* large = Find(sizes, 1'000'000);
    if (small != nullptr && large != nullptr) {
        // Example: (a) at 30.35 s over 10^6 statements is 30.35 µs and at 0.2904 s over 10^4 is
        // 29.04 µs, so growth is 1.045 and met.
        const double growth = large->MicrosecondsPerStatementA() / small->MicrosecondsPerStatementA();
        // The shell's growth is printed for comparison only and plays no part in the verdict.
        const double shell_growth = large->MicrosecondsPerStatementB() / small->MicrosecondsPerStatementB();
        lines.push_back("- (a) time per statement at 10^6 at most 1.2 times that at 10^4: " +
                        Fixed(large->MicrosecondsPerStatementA(), 2) + " / " +
                        Fixed(small->MicrosecondsPerStatementA(), 2) + " µs = " + Fixed(growth, 3) + ", " +
                        Verdict(growth <= kGrowthLimit) + " (the shell alone: " + Fixed(shell_growth, 3) +
                        ").");
    }
    for (const MemoryFigures& run : memory) {
        const double peak_mib = static_cast<double>(run.peak_kib) / 1024;
        const double limit_mib = MemoryLimitMib(run.largest_piece_bytes);
        // The limit comes from the largest piece, not the script's size, and a peak equal to the
        // limit is met.
        lines.push_back("- Peak memory of (a) at most 32 MiB + 4 x the largest piece on a " +
                        Fixed(Mebibytes(static_cast<double>(run.bytes)), 0) + " MiB script of " +
                        (run.script == MemoryScript::kStatements ? "statements" : "one line") +
                        " (largest piece " + std::to_string(run.largest_piece_bytes) +
                        " bytes): " + Fixed(peak_mib, 1) + " MiB of " + Fixed(limit_mib, 1) + ", " +
                        Verdict(peak_mib <= limit_mib) + ".");
    }
    if (wine_large) {
        const double peak_mib = static_cast<double>(wine_large->peak_kib) / 1024;
        // This peak must be strictly below the limit, so exactly 100 MiB is missed. The second
        // verdict rests on HostReceivedTheCut alone, which is false when the host's digest
        // differs, even with matching piece counts.
        lines.push_back("- Peak memory of the program under Wine below " + Fixed(kWineLargeLimitMib, 0) +
                        " MiB on a " + Fixed(Mebibytes(static_cast<double>(wine_large->bytes)), 0) +
                        " MiB script of comments: " + Fixed(peak_mib, 1) + " MiB, " +
                        Verdict(peak_mib < kWineLargeLimitMib) + "; the host received the " +
                        std::to_string(wine_large->cut_pieces) +
                        " pieces cut natively: " + (wine_large->HostReceivedTheCut() ? "yes" : "no") + ", " +
                        Verdict(wine_large->HostReceivedTheCut()) + ".");
    }
    return lines;
}

}  // namespace rss::bench
