#include "windows/com_failure.h"

#include <string>

#include "windows/wide_text.h"

namespace rss::win {

namespace {

// Returns false when the system has no text for the code.
bool FormatSystemMessage(DWORD code, std::wstring& message) {
    // System texts are short; the larger buffer is there for translations that are not.
    for (DWORD capacity : {DWORD{512}, DWORD{65535}}) {
        message.assign(capacity, L'\0');
        const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                            nullptr, code, 0, message.data(), capacity, nullptr);
        if (length != 0) {
            message.resize(length);
            return true;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            break;
        }
    }
    message.clear();
    return false;
}

}  // namespace

Text SystemMessage(DWORD code) {
    std::wstring message;
    // Some systems keep no text under a Win32 code wrapped as an HRESULT, only under the code itself.
    if (!FormatSystemMessage(code, message) && HRESULT_FACILITY(code) == FACILITY_WIN32 &&
        (code & 0x80000000U) != 0) {
        FormatSystemMessage(HRESULT_CODE(code), message);
    }
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
        message.pop_back();
    }
    return FromWide(message);
}

Failure FailureFromHresult(HRESULT result) {
    const auto number = static_cast<DWORD>(result);
    return Failure(number, SystemMessage(number));
}

Failure FailureFromWin32(DWORD error) {
    return Failure(static_cast<DWORD>(HRESULT_FROM_WIN32(error)), SystemMessage(error));
}

Failure LastWin32Failure() {
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? FailureFromHresult(E_FAIL) : FailureFromWin32(error);
}

void ThrowIfFailed(HRESULT result) {
    if (FAILED(result)) {
        throw FailureFromHresult(result);
    }
}

}  // namespace rss::win
