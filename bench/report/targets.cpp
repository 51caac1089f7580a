#include "targets.h"

#include <algorithm>

#include "fixed.h"

namespace rss::bench {
namespace {

constexpr double kRatioLimit = 1.10;
constexpr double kGrowthLimit = 1.2;

const SizeSummary* Find(const std::vector<SizeSummary>& sizes, long statements) {
    const auto found = std::find_if(sizes.begin(), sizes.end(),
                                    [&](const SizeSummary& size) { return size.statements == statements; });
    return found == sizes.end() ? nullptr : &*found;
}

std::string Verdict(bool met) {
    return met ? "met" : "missed";
}

}  // namespace

double MemoryLimitMib(long script_bytes) {
    return kMemoryPerScriptByte * Mebibytes(static_cast<double>(script_bytes)) + kMemoryBaseMib;
}

std::vector<std::string> TargetLines(const std::vector<SizeSummary>& sizes,
                                     const std::vector<MemoryFigures>& memory) {
    std::vector<std::string> lines;
    for (const long statements : {100'000L, 1'000'000L}) {
        if (const SizeSummary* size = Find(sizes, statements)) {
            lines.push_back("- (a)/(b) at " + std::to_string(statements) + " statements at most 1.10: " +
                            Fixed(size->wall_ratio, 3) + " in wall time (" + Fixed(size->processor_ratio, 3) +
                            " in processor time), " + Verdict(size->wall_ratio <= kRatioLimit) + ".");
        }
    }
    const SizeSummary* small = Find(sizes, 10'000);
    const SizeSummary* large = Find(sizes, 1'000'000);
    if (small != nullptr && large != nullptr) {
        const double growth = large->MicrosecondsPerStatementA() / small->MicrosecondsPerStatementA();
        const double shell_growth = large->MicrosecondsPerStatementB() / small->MicrosecondsPerStatementB();
        lines.push_back("- (a) time per statement at 10^6 at most 1.2 times that at 10^4: " +
                        Fixed(large->MicrosecondsPerStatementA(), 2) + " / " +
                        Fixed(small->MicrosecondsPerStatementA(), 2) + " µs = " + Fixed(growth, 3) + ", " +
                        Verdict(growth <= kGrowthLimit) + " (the shell alone: " + Fixed(shell_growth, 3) +
                        ").");
    }
    for (const MemoryFigures& run : memory) {
        if (run.script != MemoryScript::kStatements) {
            continue;
        }
        const double peak_mib = static_cast<double>(run.peak_kib) / 1024;
        const double limit_mib = MemoryLimitMib(run.bytes);
        lines.push_back("- Peak memory of (a) at most 2.5 x script + 50 MiB on a " +
                        Fixed(Mebibytes(static_cast<double>(run.bytes)), 0) +
                        " MiB script: " + Fixed(peak_mib, 1) + " MiB of " + Fixed(limit_mib, 1) + ", " +
                        Verdict(peak_mib <= limit_mib) + ".");
    }
    return lines;
}

}  // namespace rss::bench
