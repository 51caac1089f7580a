#pragma once

#include <windows.h>

#include <oleauto.h>

#include <cstddef>
#include <string_view>

#include "automation/text.h"

namespace rss::win {

// Owns one BSTR and frees it with SysFreeString. Copies are deleted; moves hand ownership over.
class ScopedBstr {
public:
    ScopedBstr() = default;
    // Allocates a new BSTR holding a copy of `text`; raises std::bad_alloc when that fails. Do not
    // pass a BSTR to this constructor expecting ownership to be transferred: use Reset for that.
    explicit ScopedBstr(TextView text);
    explicit ScopedBstr(std::wstring_view text);
    ScopedBstr(const ScopedBstr&) = delete;
    ScopedBstr& operator=(const ScopedBstr&) = delete;
    ScopedBstr(ScopedBstr&& other) noexcept;
    ScopedBstr& operator=(ScopedBstr&& other) noexcept;
    ~ScopedBstr();

    BSTR Get() const { return bstr_; }
    // Frees the string held and takes ownership of `bstr`.
    void Reset(BSTR bstr = nullptr);
    // Gives up ownership; the caller frees the string.
    BSTR Release();
    // The slot for an out-parameter. It must be empty, so that nothing held leaks through it.
    BSTR* Receive();
    // The slot for an in-out parameter: the callee may free the string there and store another,
    // which this object then owns.
    BSTR* InOut() { return &bstr_; }

    // Length in UTF-16 units; a null BSTR is the empty text.
    std::size_t Length() const;
    Text ToText() const;

private:
    BSTR bstr_ = nullptr;
};

}  // namespace rss::win
