#pragma once

// The stand-ins' owners of Windows and ODBC resources: the only place where they are freed.

#include <objbase.h>
#include <oleauto.h>
#include <sql.h>
#include <windows.h>

#include <string_view>

#include "windows/unique_resource.h"

namespace standin {

struct BstrTraits {
    static BSTR Invalid() { return nullptr; }
    static void Close(BSTR value) { ::SysFreeString(value); }
};
// A class object registered with CoRegisterClassObject, by its cookie.
struct ClassObjectTraits {
    static DWORD Invalid() { return 0; }
    static void Close(DWORD cookie) { ::CoRevokeClassObject(cookie); }
};
// A thread timer (SetTimer without a window).
struct ThreadTimerTraits {
    static UINT_PTR Invalid() { return 0; }
    static void Close(UINT_PTR timer) { ::KillTimer(nullptr, timer); }
};
// A kernel handle whose failure value is null (OpenProcess and the like).
struct HandleTraits {
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE handle) { ::CloseHandle(handle); }
};
struct FileTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE file) { ::CloseHandle(file); }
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

using UniqueBstr = rss::win::UniqueResource<BSTR, BstrTraits>;
using UniqueClassObject = rss::win::UniqueResource<DWORD, ClassObjectTraits>;
using UniqueThreadTimer = rss::win::UniqueResource<UINT_PTR, ThreadTimerTraits>;
using UniqueHandle = rss::win::UniqueResource<HANDLE, HandleTraits>;
using UniqueFile = rss::win::UniqueResource<HANDLE, FileTraits>;
using UniqueOdbcEnv = rss::win::UniqueResource<SQLHENV, OdbcEnvTraits>;
using UniqueOdbcDbc = rss::win::UniqueResource<SQLHDBC, OdbcDbcTraits>;
using UniqueOdbcStmt = rss::win::UniqueResource<SQLHSTMT, OdbcStmtTraits>;

// The thread's COM apartment, single-threaded: entered on construction, left on destruction. One per
// thread, made first and gone last.
class ComApartment {
public:
    ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment();
    bool Entered() const { return SUCCEEDED(result_); }

private:
    HRESULT result_;
};

// A new BSTR holding `text`; throws std::bad_alloc when none can be made.
UniqueBstr MakeBstr(std::wstring_view text);

// Owns one VARIANT: cleared on destruction and before it is overwritten; copies are deleted.
class Variant {
public:
    Variant() { ::VariantInit(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() { Reset(); }

    static Variant FromText(std::wstring_view text);
    static Variant FromInt32(LONG number);
    // Takes a reference of its own on `object`.
    static Variant FromDispatch(IDispatch* object);

    const VARIANT& Get() const { return value_; }
    // For out-parameters: clears the slot first.
    VARIANT* Receive();
    void Reset();
    enum class TransferMode { kTargetUninitialized, kClearTarget };
    // Moves the value into `target`: an out-parameter not yet holding anything, or, with kClearTarget,
    // a variant whose old value is cleared first.
    void Transfer(VARIANT* target, TransferMode mode = TransferMode::kTargetUninitialized);

private:
    VARIANT value_;
};

}  // namespace standin
