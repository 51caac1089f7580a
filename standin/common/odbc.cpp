/*
 * Wraps the ODBC C interface in a connection that runs statements and reads result sets as text.
 * Every failing return becomes an OdbcFailure that carries the driver's first diagnostic message.
 * All connections share one environment handle, made on first use. Each Execute or Query allocates
 * its own statement handle, which its owner frees when the call returns or throws.
 */
#include "common/odbc.h"

#include <sqlext.h>

namespace standin {
namespace {

SQLWCHAR* SqlText(std::wstring& text) {
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

bool Succeeded(SQLRETURN code) {
    return code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO;
}

OdbcFailure Diagnose(SQLSMALLINT type, SQLHANDLE handle, std::wstring_view fallback) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR message[2048] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN code =
        ::SQLGetDiagRecW(type, handle, 1, state, &native, message, SQLSMALLINT{2048}, &length);
    // Without a readable first record, the caller's fallback text is used, so a failure always
    // carries a message.
    if (!Succeeded(code) || length <= 0) {
        return OdbcFailure(std::wstring(fallback));
    }
    // The reported length is in characters and can exceed what fit when the message was cut. The
    // copy is capped at 2047, which is the buffer less its terminator.
    return OdbcFailure(std::wstring(reinterpret_cast<const wchar_t*>(message),
                                    static_cast<size_t>(std::min<SQLSMALLINT>(length, 2047))));
}

// The process's one ODBC environment, made on first use and kept for the process's life.
SQLHENV Environment() {
    // If making the environment throws, the static stays uninitialized and the next call tries
    // again.
    static UniqueOdbcEnv env = [] {
        SQLHENV handle = SQL_NULL_HENV;
        if (!Succeeded(::SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle))) {
            throw OdbcFailure(L"The ODBC environment could not be made.");
        }
        UniqueOdbcEnv owner(handle);
        ::SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return owner;
    }();
    return env.Get();
}

}  // namespace

OdbcConnection OdbcConnection::Connect(std::wstring_view connection_string) {
    OdbcConnection connection;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!Succeeded(::SQLAllocHandle(SQL_HANDLE_DBC, Environment(), &dbc))) {
        throw Diagnose(SQL_HANDLE_ENV, Environment(), L"No ODBC connection handle could be made.");
    }
    // The handle is owned before the connect attempt, so it is freed when the attempt throws.
    connection.dbc_.Reset(dbc);
    std::wstring text(connection_string);
    const SQLRETURN code =
        ::SQLDriverConnectW(dbc, nullptr, SqlText(text), static_cast<SQLSMALLINT>(text.size()), nullptr, 0,
                            nullptr, SQL_DRIVER_NOPROMPT);
    if (!Succeeded(code)) {
        throw Diagnose(SQL_HANDLE_DBC, dbc, L"The database could not be opened.");
    }
    return connection;
}

UniqueOdbcStmt OdbcConnection::NewStatement() {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!Succeeded(::SQLAllocHandle(SQL_HANDLE_STMT, dbc_.Get(), &stmt))) {
        throw Diagnose(SQL_HANDLE_DBC, dbc_.Get(), L"No ODBC statement handle could be made.");
    }
    return UniqueOdbcStmt(stmt);
}

long long OdbcConnection::Execute(std::wstring_view sql) {
    UniqueOdbcStmt stmt = NewStatement();
    std::wstring text(sql);
    const SQLRETURN code = ::SQLExecDirectW(stmt.Get(), SqlText(text), static_cast<SQLINTEGER>(text.size()));
    // Under ODBC 3, a searched UPDATE or DELETE that matches no rows returns SQL_NO_DATA, which
    // counts here as zero rows changed.
    if (code == SQL_NO_DATA) {
        return 0;
    }
    if (!Succeeded(code)) {
        throw Diagnose(SQL_HANDLE_STMT, stmt.Get(), L"The statement failed.");
    }
    SQLLEN rows = -1;
    if (!Succeeded(::SQLRowCount(stmt.Get(), &rows))) {
        return -1;
    }
    return rows;
}

std::vector<OdbcConnection::Row> OdbcConnection::Query(std::wstring_view sql) {
    UniqueOdbcStmt stmt = NewStatement();
    std::wstring text(sql);
    if (!Succeeded(::SQLExecDirectW(stmt.Get(), SqlText(text), static_cast<SQLINTEGER>(text.size())))) {
        throw Diagnose(SQL_HANDLE_STMT, stmt.Get(), L"The query failed.");
    }
    SQLSMALLINT columns = 0;
    ::SQLNumResultCols(stmt.Get(), &columns);
    std::vector<Row> rows;
    for (;;) {
        const SQLRETURN fetched = ::SQLFetch(stmt.Get());
        if (fetched == SQL_NO_DATA) {
            return rows;
        }
        if (!Succeeded(fetched)) {
            throw Diagnose(SQL_HANDLE_STMT, stmt.Get(), L"A row could not be read.");
        }
        Row row;
        for (SQLUSMALLINT column = 1; column <= static_cast<SQLUSMALLINT>(columns); ++column) {
            std::wstring value;
            bool is_null = false;
            for (;;) {
                SQLWCHAR buffer[512];
                SQLLEN indicator = 0;
                const SQLRETURN got =
                    ::SQLGetData(stmt.Get(), column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
                // SQL_NO_DATA ends the column without marking it NULL, so the column yields
                // whatever text was gathered, possibly empty.
                if (got == SQL_NO_DATA) {
                    break;
                }
                if (!Succeeded(got)) {
                    throw Diagnose(SQL_HANDLE_STMT, stmt.Get(), L"A value could not be read.");
                }
                // A NULL column yields no value instead of empty text, which keeps NULL and ''
                // apart in the row.
                if (indicator == SQL_NULL_DATA) {
                    is_null = true;
                    break;
                }
                // A long value comes in pieces: a truncated piece fills the buffer but for its terminator.
                const size_t capacity = std::size(buffer) - 1;
                // Example: a 1200-character value first reports 2400 bytes, so 511 characters are
                // taken with SQL_SUCCESS_WITH_INFO. Then 689 characters remain and another 511 are
                // taken. Finally 178 arrive with SQL_SUCCESS, and all 1200 are gathered.
                const size_t length =
                    indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) / sizeof(SQLWCHAR) > capacity
                        ? capacity
                        : static_cast<size_t>(indicator) / sizeof(SQLWCHAR);
                value.append(reinterpret_cast<const wchar_t*>(buffer), length);
                if (got == SQL_SUCCESS) {
                    break;
                }
            }
            row.push_back(is_null ? std::nullopt : std::optional<std::wstring>(std::move(value)));
        }
        rows.push_back(std::move(row));
    }
}

std::wstring SqlLiteral(std::wstring_view text) {
    std::wstring literal = L"'";
    for (const wchar_t c : text) {
        // Only quotes are doubled, so it's becomes 'it''s'. No other character is escaped.
        literal.push_back(c);
        if (c == L'\'') {
            literal.push_back(c);
        }
    }
    literal.push_back(L'\'');
    return literal;
}

}  // namespace standin
