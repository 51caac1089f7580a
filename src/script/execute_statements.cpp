#include "script/execute_statements.h"

#include "automation/resume_next.h"
#include "host/host_application.h"
#include "host/host_gone.h"
#include "script/failure_record.h"
#include "script/statement_cutter.h"

namespace rss {

namespace {

class NeverStop final : public RunMonitor {
public:
    bool BeforeStatement(std::size_t /*number*/, std::uint64_t /*position*/) override { return true; }
    void Failed(TextView /*record*/) override {}
};

// The next piece, or nothing when the script ends or cannot be read on.
std::optional<Piece> NextPiece(StatementCutter& cutter, ErrorReport& report, std::size_t done) {
    try {
        return cutter.Next();
    } catch (const Failure& failure) {
        report.unreadable = ErrorReport::Unreadable{done, failure};
        return std::nullopt;
    }
}

}  // namespace

ErrorReport ExecuteStatements(StatementCutter& cutter, const ObjectRef& company_object, RunMonitor& monitor) {
    ErrorReport report;
    ResumeNext on_error;
    // A DAL that cannot be read leaves the previous piece's DAL in use.
    ObjectRef dal;
    // Held from one piece to the next, so that the platform can keep what it learnt of the object; a
    // Connection that cannot be read is not executed on.
    ObjectRef connection;
    std::size_t number = 0;
    while (const std::optional<Piece> next = NextPiece(cutter, report, number)) {
        const TextView piece = next->text;
        ++number;
        if (!monitor.BeforeStatement(number, cutter.PositionOf(*next))) {
            report.stopped_before = number;
            break;
        }
        on_error.Step([&] { dal = host::Dal(company_object); });
        // The piece's own text goes to the host, so that a long piece is held but twice: as cut and as
        // sent.
        Text statement;
        on_error.Step([&] { statement.assign(piece); });
        on_error.Step([&] {
            connection = host::Connection(dal);
            host::Execute(connection, std::move(statement));
        });
        if (on_error.number() != 0) {
            const std::size_t record_start = report.text.size();
            AppendFailureRecord(report.text, piece, on_error.description());
            ++report.failed_pieces;
            monitor.Failed(TextView(report.text).substr(record_start));
            if (host::IsHostGone(on_error.number())) {
                report.host_ended = ErrorReport::HostEnded{number, on_error.pending()};
                break;
            }
            if (!monitor.GoesOnAfterFailure(cutter.PositionOf(*next) + piece.size())) {
                report.stopped_after_failure = number;
                break;
            }
        }
        on_error.Clear();
    }
    return report;
}

ErrorReport ExecuteStatements(Text script_text, const ObjectRef& company_object, RunMonitor& monitor) {
    StatementCutter cutter(script_text);
    return ExecuteStatements(cutter, company_object, monitor);
}

ErrorReport ExecuteStatements(Text script_text, const ObjectRef& company_object) {
    NeverStop never_stop;
    return ExecuteStatements(std::move(script_text), company_object, never_stop);
}

}  // namespace rss
