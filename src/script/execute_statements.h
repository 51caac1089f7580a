#pragma once

#include <cstddef>
#include <optional>

#include "automation/failure.h"
#include "automation/object.h"
#include "automation/text.h"
#include "script/run_monitor.h"
#include "script/statement_cutter.h"

namespace rss {

struct ErrorReport {
    // The failure records in the order of the pieces; empty when no piece failed.
    Text text;
    std::size_t failed_pieces = 0;
    // The number of the first statement not run, when the run was stopped.
    std::optional<std::size_t> stopped_before;
    // The number of the statement whose failure ended the run, when the script asked for that.
    std::optional<std::size_t> stopped_after_failure;
    // Why the rest of the script could not be read, and how many statements had been run by then.
    struct Unreadable {
        std::size_t after_statement;
        Failure failure;
    };
    std::optional<Unreadable> unreadable;
    // The host's process ended, or could no longer be reached, during this statement, which failed so.
    struct HostEnded {
        std::size_t during_statement;
        Failure failure;
    };
    std::optional<HostEnded> host_ended;
};

// Executes each piece that `cutter` gives, in order, on the company's connection, going on past every
// failure; each piece that failed adds its record. `monitor` hears of every statement before it runs,
// and of every record, and may stop the run between two statements or after one that failed. When the
// script cannot be read on, or the host's process is gone, the run ends there.
ErrorReport ExecuteStatements(StatementCutter& cutter, const ObjectRef& company_object, RunMonitor& monitor);
// The same over a whole text.
ErrorReport ExecuteStatements(Text script_text, const ObjectRef& company_object, RunMonitor& monitor);
// The same, never stopped.
ErrorReport ExecuteStatements(Text script_text, const ObjectRef& company_object);

}  // namespace rss
