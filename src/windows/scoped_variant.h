#pragma once

#include <windows.h>

#include <oleauto.h>
#include <wrl/client.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "automation/text.h"

namespace rss::win {

// Owns one VARIANT and clears it with VariantClear. Copies are deleted; moves hand ownership over.
// A by-reference VARIANT does not own what it points at.
class ScopedVariant {
public:
    ScopedVariant();
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    ScopedVariant(ScopedVariant&& other) noexcept;
    ScopedVariant& operator=(ScopedVariant&& other) noexcept;
    ~ScopedVariant();

    const VARIANT& Get() const { return var_; }
    VARTYPE Type() const { return var_.vt; }
    // For a function that takes VARIANT* only to read it.
    VARIANT* AsInput() { return &var_; }

    // Clears what is held and takes ownership of `var`'s content.
    void Reset(const VARIANT& var);
    void Reset();
    // Gives up ownership; the caller clears the returned VARIANT.
    VARIANT Release();
    // The slot for an out-parameter. It must be empty (VT_EMPTY), so that nothing held leaks.
    VARIANT* Receive();

    void SetBool(bool value);
    void SetInt16(std::int16_t value);
    void SetInt32(std::int32_t value);
    // Copies `text` into a new BSTR; raises std::bad_alloc when that fails.
    void SetText(TextView text);
    void SetText(std::wstring_view text);
    // Takes over the reference held by `dispatch`; a null pointer stands for no object.
    void SetDispatch(Microsoft::WRL::ComPtr<IDispatch> dispatch);
    // Points at the caller's variable, which must outlive every use of this VARIANT.
    void SetByRef(BSTR* text);
    void SetByRef(LONG* number);

private:
    VARIANT var_;
};

// The argument array of an IDispatch::Invoke: every element is cleared on destruction.
class VariantArray {
public:
    explicit VariantArray(std::size_t size);
    VariantArray(const VariantArray&) = delete;
    VariantArray& operator=(const VariantArray&) = delete;
    ~VariantArray();

    // Takes ownership of `value`'s content.
    void Set(std::size_t index, ScopedVariant value);
    VARIANT* Data() { return variants_.empty() ? nullptr : variants_.data(); }
    std::size_t Size() const { return variants_.size(); }

private:
    std::vector<VARIANT> variants_;
};

}  // namespace rss::win
