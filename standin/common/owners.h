#pragma once

// The owners of the resources that only the stand-ins hold (a class object's registration, ODBC
// handles): aliases of the one UniqueResource, and the only place where these are freed. Handles,
// timers, BSTRs, VARIANTs and the COM apartment have their owners in the Windows base.

#include <objbase.h>
#include <sql.h>
#include <windows.h>

#include "windows/unique_resource.h"

namespace standin {

// A class object registered with CoRegisterClassObject, by its cookie.
struct ClassObjectTraits {
    static DWORD Invalid() { return 0; }
    static void Close(DWORD cookie) { ::CoRevokeClassObject(cookie); }
};
struct OdbcEnvTraits {
    static SQLHENV Invalid() { return SQL_NULL_HENV; }
    static void Close(SQLHENV env) { ::SQLFreeHandle(SQL_HANDLE_ENV, env); }
};
// A connection handle is disconnected before it is freed; disconnecting one never connected is harmless.
struct OdbcDbcTraits {
    static SQLHDBC Invalid() { return SQL_NULL_HDBC; }
    static void Close(SQLHDBC dbc) {
        ::SQLDisconnect(dbc);
        ::SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }
};
struct OdbcStmtTraits {
    static SQLHSTMT Invalid() { return SQL_NULL_HSTMT; }
    static void Close(SQLHSTMT stmt) { ::SQLFreeHandle(SQL_HANDLE_STMT, stmt); }
};

using UniqueClassObject = rss::win::UniqueResource<DWORD, ClassObjectTraits>;
using UniqueOdbcEnv = rss::win::UniqueResource<SQLHENV, OdbcEnvTraits>;
using UniqueOdbcDbc = rss::win::UniqueResource<SQLHDBC, OdbcDbcTraits>;
using UniqueOdbcStmt = rss::win::UniqueResource<SQLHSTMT, OdbcStmtTraits>;

}  // namespace standin
