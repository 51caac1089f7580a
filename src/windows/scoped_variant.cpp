/*
 * Wraps VARIANTs so their contents are cleared exactly once. Each Set method clears the old value
 * before storing a new one, Release hands out the raw VARIANT and leaves VT_EMPTY behind, and
 * VariantArray takes each element from a ScopedVariant through Release.
 */
#include "windows/scoped_variant.h"

#include <oleauto.h>

#include <cassert>

#include "windows/scoped_bstr.h"
#include "windows/wide_text.h"

namespace rss::win {

ScopedVariant::ScopedVariant() {
    VariantInit(&var_);
}

// Release leaves the other object VT_EMPTY, so only this one clears the content.
ScopedVariant::ScopedVariant(ScopedVariant&& other) noexcept : ScopedVariant() {
    var_ = other.Release();
}

ScopedVariant& ScopedVariant::operator=(ScopedVariant&& other) noexcept {
    if (this != &other) {
        Reset(other.Release());
    }
    return *this;
}

ScopedVariant::~ScopedVariant() {
    Reset();
}

void ScopedVariant::Reset(const VARIANT& var) {
    if (&var != &var_) {
        VariantClear(&var_);
        var_ = var;
    }
}

void ScopedVariant::Reset() {
    VariantClear(&var_);
}

VARIANT ScopedVariant::Release() {
    const VARIANT released = var_;
    // Re-initialised so that this object's destructor does not clear what the caller now owns.
    VariantInit(&var_);
    return released;
}

VARIANT* ScopedVariant::Receive() {
    assert(var_.vt == VT_EMPTY && "Receive() on a ScopedVariant that still holds a value");
    return &var_;
}

void ScopedVariant::SetBool(bool value) {
    Reset();
    var_.vt = VT_BOOL;
    var_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void ScopedVariant::SetInt16(std::int16_t value) {
    Reset();
    var_.vt = VT_I2;
    var_.iVal = value;
}

void ScopedVariant::SetInt32(std::int32_t value) {
    Reset();
    var_.vt = VT_I4;
    var_.lVal = value;
}

void ScopedVariant::SetText(TextView text) {
    SetText(std::wstring_view(ToWide(text)));
}

void ScopedVariant::SetText(std::wstring_view text) {
    // The BSTR is made before Reset, so an allocation failure leaves the value held untouched.
    ScopedBstr bstr(text);
    Reset();
    var_.vt = VT_BSTR;
    var_.bstrVal = bstr.Release();
}

void ScopedVariant::SetDispatch(Microsoft::WRL::ComPtr<IDispatch> dispatch) {
    Reset();
    var_.vt = VT_DISPATCH;
    // Detach moves the reference into the VARIANT, where VariantClear later releases it.
    var_.pdispVal = dispatch.Detach();
}

void ScopedVariant::SetByRef(BSTR* text) {
    Reset();
    var_.vt = VT_BSTR | VT_BYREF;
    var_.pbstrVal = text;
}

void ScopedVariant::SetByRef(LONG* number) {
    Reset();
    var_.vt = VT_I4 | VT_BYREF;
    var_.plVal = number;
}

VariantArray::VariantArray(std::size_t size) : variants_(size) {
    for (VARIANT& variant : variants_) {
        VariantInit(&variant);
    }
}

VariantArray::~VariantArray() {
    for (VARIANT& variant : variants_) {
        VariantClear(&variant);
    }
}

void VariantArray::Set(std::size_t index, ScopedVariant value) {
    // at() raises std::out_of_range for a bad index before anything is cleared; the old element is
    // cleared so its content does not leak.
    VariantClear(&variants_.at(index));
    variants_[index] = value.Release();
}

}  // namespace rss::win
