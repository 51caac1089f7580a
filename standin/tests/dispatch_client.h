#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/dispatch.h"
#include "windows/scoped_bstr.h"

namespace standin::test {

// Arguments for a late-bound call, in the order the caller writes them; owns every text it points at.
class Args {
public:
    Args() = default;
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;

    Args& Text(std::wstring_view text);
    // VT_BSTR|VT_BYREF: the callee may write into it; read back with ReferencedText.
    Args& TextRef(std::wstring_view text);
    // VT_VARIANT|VT_BYREF pointing at a VT_BSTR.
    Args& VariantRef(std::wstring_view text);
    Args& Int32(LONG number);
    Args& Int16(SHORT number);

    std::wstring ReferencedText(size_t index) const;
    // rgvarg order (the reverse of the call order).
    std::vector<VARIANTARG> Reversed() const;

private:
    BSTR Keep(std::wstring_view text);

    std::deque<rss::win::ScopedBstr> texts_;
    // By-reference texts: the callee may replace them, so the slots handed out are the owners' own.
    std::deque<rss::win::ScopedBstr> reference_slots_;
    std::deque<VARIANT> referenced_;
    // Views: none of them owns what it points at.
    std::vector<VARIANT> values_;
};

struct Outcome {
    HRESULT result = E_FAIL;
    ScopedVariant value;
    // From EXCEPINFO when result is DISP_E_EXCEPTION.
    HRESULT number = S_OK;
    std::wstring description;

    bool Succeeded() const { return SUCCEEDED(result); }
    std::wstring Text() const;
    LONG Int32() const;
    ComPtr<IDispatch> Object() const;
};

// Finds `name` with GetIDsOfNames and invokes it; a property put passes DISPID_PROPERTYPUT.
Outcome Invoke(IDispatch* object, std::wstring_view name, WORD flags, const Args& args);
Outcome Invoke(IDispatch* object, std::wstring_view name, WORD flags);

}  // namespace standin::test
