#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/owners.h"

namespace standin {

// A database failure, carrying the driver's own message (the first diagnostic record's text).
class OdbcFailure {
public:
    explicit OdbcFailure(std::wstring message) : message_(std::move(message)) {}
    const std::wstring& Message() const { return message_; }

private:
    std::wstring message_;
};

// One ODBC connection, made from a driver connection string (for instance
// "DRIVER=SQLite3;Database=/some/file.db"); statements run in auto-commit mode.
class OdbcConnection {
public:
    using Row = std::vector<std::optional<std::wstring>>;

    // Throws OdbcFailure.
    static OdbcConnection Connect(std::wstring_view connection_string);

    // Runs one statement and tells how many rows it changed (-1 when the driver cannot say); throws
    // OdbcFailure.
    long long Execute(std::wstring_view sql);
    // Runs one query and reads every column of every row as text (NULL as no value); throws OdbcFailure.
    std::vector<Row> Query(std::wstring_view sql);

private:
    OdbcConnection() = default;
    UniqueOdbcStmt NewStatement();

    UniqueOdbcDbc dbc_;
};

// A text as a SQL literal: in single quotes, quotes inside doubled.
std::wstring SqlLiteral(std::wstring_view text);

}  // namespace standin
