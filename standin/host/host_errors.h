#pragma once

#include <windows.h>

namespace standin {

// The host's refusals. The first two have a meaning of their own to the host's callers; the others
// only need to differ from them.
inline constexpr HRESULT kErrLoginRequired = static_cast<HRESULT>(0x8004023D);
inline constexpr HRESULT kErrAdminLoggedIn = static_cast<HRESULT>(0x80040202);
inline constexpr HRESULT kErrCompanyFileNotFound = static_cast<HRESULT>(0x800A0035);
inline constexpr HRESULT kErrCompanyFileUnreadable = static_cast<HRESULT>(0x80040301);
inline constexpr HRESULT kErrCompanyDatabase = static_cast<HRESULT>(0x80040302);
inline constexpr HRESULT kErrNoCompanyFile = static_cast<HRESULT>(0x80040303);
inline constexpr HRESULT kErrRequestedFailure = static_cast<HRESULT>(0x80040304);
inline constexpr HRESULT kErrUnknownCompanyKey = static_cast<HRESULT>(0x80040305);
inline constexpr HRESULT kErrCompanyClosed = static_cast<HRESULT>(0x80040306);
inline constexpr HRESULT kErrNotBegun = static_cast<HRESULT>(0x80040307);
inline constexpr HRESULT kErrStatementFailed = E_FAIL;

}  // namespace standin
