/*
 * Turns the error that a callee's IDispatch::Invoke left in an EXCEPINFO into a Failure, and frees
 * the callee's three strings whether or not ToFailure runs.
 */
#include "windows/scoped_excep_info.h"

#include "windows/com_failure.h"
#include "windows/scoped_bstr.h"

namespace rss::win {

namespace {

struct ExcepInfoStrings {
    ScopedBstr source;
    ScopedBstr description;
    ScopedBstr help_file;
};

// Takes all three strings at once, so that none leaks whichever of them is used.
ExcepInfoStrings TakeStrings(EXCEPINFO& info) {
    ExcepInfoStrings strings;
    strings.source.Reset(info.bstrSource);
    strings.description.Reset(info.bstrDescription);
    strings.help_file.Reset(info.bstrHelpFile);
    info.bstrSource = nullptr;
    info.bstrDescription = nullptr;
    info.bstrHelpFile = nullptr;
    return strings;
}

}  // namespace

ScopedExcepInfo::ScopedExcepInfo() : info_() {}

ScopedExcepInfo::~ScopedExcepInfo() {
    // Frees whatever strings ToFailure did not already take.
    TakeStrings(info_);
}

Failure ScopedExcepInfo::ToFailure() {
    if (info_.pfnDeferredFillIn != nullptr) {
        const auto fill_in = info_.pfnDeferredFillIn;
        // Cleared before the call, so the fill-in runs at most once.
        info_.pfnDeferredFillIn = nullptr;
        fill_in(&info_);
    }
    const ExcepInfoStrings strings = TakeStrings(info_);
    // Example: scode 0 with wCode 1000 gives 1000; a nonzero scode wins over wCode.
    DWORD number = info_.scode != 0 ? static_cast<DWORD>(info_.scode) : info_.wCode;
    if (number == 0) {
        // A callee that names no error still failed.
        number = static_cast<DWORD>(DISP_E_EXCEPTION);
    }
    Text description = strings.description.ToText();
    if (description.empty()) {
        description = SystemMessage(number);
    }
    return Failure(number, std::move(description));
}

}  // namespace rss::win
