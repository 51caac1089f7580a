#pragma once

#include <windows.h>

#include <oaidl.h>

#include "automation/failure.h"

namespace rss::win {

// The EXCEPINFO of one IDispatch::Invoke; owns the strings that the callee stores in it.
class ScopedExcepInfo {
public:
    ScopedExcepInfo();
    ScopedExcepInfo(const ScopedExcepInfo&) = delete;
    ScopedExcepInfo& operator=(const ScopedExcepInfo&) = delete;
    ~ScopedExcepInfo();

    // The slot for Invoke's out-parameter.
    EXCEPINFO* Receive() { return &info_; }

    // The failure that a DISP_E_EXCEPTION reported, after the callee's deferred fill-in: numbered by
    // scode, or by wCode when scode is 0; described by the callee, or by the system's text for the
    // number when the callee left the description empty.
    Failure ToFailure();

private:
    EXCEPINFO info_;
};

}  // namespace rss::win
