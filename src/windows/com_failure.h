#pragma once

#include <windows.h>

#include "automation/failure.h"
#include "automation/text.h"

namespace rss::win {

// The system's text for a Win32 error code or an HRESULT, without its trailing line break; the
// empty text when the system has none.
Text SystemMessage(DWORD code);

// A failing HRESULT: its number is the HRESULT's 32 bits, its description the system's text.
Failure FailureFromHresult(HRESULT result);
// A Win32 error code, numbered as HRESULT_FROM_WIN32 with the code's own system text.
Failure FailureFromWin32(DWORD error);
// The calling thread's last Win32 error; a cleared one counts as E_FAIL.
Failure LastWin32Failure();

// Raises FailureFromHresult when `result` fails.
void ThrowIfFailed(HRESULT result);

}  // namespace rss::win
