#include "script/execute_statements.h"

#include "automation/resume_next.h"
#include "host/host_application.h"
#include "script/failure_record.h"
#include "script/statement_cutter.h"

namespace rss {

namespace {

class NeverStop final : public RunMonitor {
public:
    bool BeforeStatement(std::size_t /*number*/, std::size_t /*position*/) override { return true; }
    void Failed(TextView /*record*/) override {}
};

}  // namespace

ErrorReport ExecuteStatements(Text script_text, const ObjectRef& company_object, RunMonitor& monitor) {
    StatementCutter cutter(script_text);
    ErrorReport report;
    ResumeNext on_error;
    // A DAL that cannot be read leaves the previous piece's DAL in use.
    ObjectRef dal;
    // Held from one piece to the next, so that the platform can keep what it learnt of the object; a
    // Connection that cannot be read is not executed on.
    ObjectRef connection;
    Text statement;
    std::size_t number = 0;
    while (const std::optional<Piece> next = cutter.Next()) {
        const TextView piece = next->text;
        ++number;
        if (!monitor.BeforeStatement(number, static_cast<std::size_t>(piece.data() - script_text.data()))) {
            report.stopped_before = number;
            break;
        }
        on_error.Step([&] { dal = host::Dal(company_object); });
        on_error.Step([&] { statement.assign(piece); });
        on_error.Step([&] {
            connection = host::Connection(dal);
            host::Execute(connection, statement);
        });
        if (on_error.number() != 0) {
            const std::size_t record_start = report.text.size();
            AppendFailureRecord(report.text, piece, on_error.description());
            ++report.failed_pieces;
            monitor.Failed(TextView(report.text).substr(record_start));
        }
        on_error.Clear();
    }
    return report;
}

ErrorReport ExecuteStatements(Text script_text, const ObjectRef& company_object) {
    NeverStop never_stop;
    return ExecuteStatements(std::move(script_text), company_object, never_stop);
}

}  // namespace rss
