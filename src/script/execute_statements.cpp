#include "script/execute_statements.h"

#include "automation/resume_next.h"
#include "host/host_application.h"
#include "script/failure_record.h"
#include "script/statement_cutter.h"

namespace rss {

ErrorReport ExecuteStatements(Text script_text, const ObjectRef& company_object) {
    StatementCutter cutter(script_text);
    ErrorReport report;
    ResumeNext on_error;
    // A DAL that cannot be read leaves the previous piece's DAL in use.
    ObjectRef dal;
    // Held from one piece to the next, so that the platform can keep what it learnt of the object; a
    // Connection that cannot be read is not executed on.
    ObjectRef connection;
    Text statement;
    while (const std::optional<Piece> next = cutter.Next()) {
        const TextView piece = next->text;
        on_error.Step([&] { dal = host::Dal(company_object); });
        on_error.Step([&] { statement.assign(piece); });
        on_error.Step([&] {
            connection = host::Connection(dal);
            host::Execute(connection, statement);
        });
        if (on_error.number() != 0) {
            AppendFailureRecord(report.text, piece, on_error.description());
            ++report.failed_pieces;
        }
        on_error.Clear();
    }
    return report;
}

}  // namespace rss
