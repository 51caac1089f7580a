/*
 * Wraps one BSTR so it is freed exactly once: the constructors allocate a copy, Reset and Release
 * move ownership in and out, and Receive hands a callee the empty slot to fill.
 */
#include "windows/scoped_bstr.h"

#include <cassert>
#include <limits>
#include <new>
#include <utility>

#include "windows/wide_text.h"

namespace rss::win {

ScopedBstr::ScopedBstr(TextView text) : ScopedBstr(std::wstring_view(ToWide(text))) {}

ScopedBstr::ScopedBstr(std::wstring_view text) {
    // SysAllocStringLen takes a UINT count and stores the length in bytes, so longer text is
    // refused as out of memory.
    if (text.size() > std::numeric_limits<UINT>::max() / sizeof(wchar_t)) {
        throw std::bad_alloc();
    }
    bstr_ = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (bstr_ == nullptr) {
        throw std::bad_alloc();
    }
}

ScopedBstr::ScopedBstr(ScopedBstr&& other) noexcept : bstr_(other.Release()) {}

ScopedBstr& ScopedBstr::operator=(ScopedBstr&& other) noexcept {
    Reset(other.Release());
    return *this;
}

ScopedBstr::~ScopedBstr() {
    Reset();
}

void ScopedBstr::Reset(BSTR bstr) {
    // Resetting to the string already held frees nothing.
    if (bstr != bstr_) {
        SysFreeString(bstr_);
        bstr_ = bstr;
    }
}

BSTR ScopedBstr::Release() {
    return std::exchange(bstr_, nullptr);
}

BSTR* ScopedBstr::Receive() {
    assert(bstr_ == nullptr && "Receive() on a ScopedBstr that still owns a string");
    return &bstr_;
}

std::size_t ScopedBstr::Length() const {
    return SysStringLen(bstr_);
}

Text ScopedBstr::ToText() const {
    return FromWide(std::wstring_view(bstr_ == nullptr ? L"" : bstr_, Length()));
}

}  // namespace rss::win
