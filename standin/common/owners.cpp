/*
 * Holds the owners of the COM apartment, BSTRs and VARIANTs. Variant keeps one VARIANT whose
 * contents it owns: the From* factories fill it, Receive clears it for a callee to write into, and
 * the move operations and Transfer hand the contents on. Each of those leaves the source VT_EMPTY,
 * so only one owner ever clears the contents.
 */
#include "common/owners.h"

#include <new>

namespace standin {

ComApartment::ComApartment() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

ComApartment::~ComApartment() {
    // S_FALSE also counts as success and must be balanced by an uninitialize; a failed call, such
    // as one on a thread already in another apartment model, takes none.
    if (SUCCEEDED(result_)) {
        ::CoUninitialize();
    }
}

UniqueBstr MakeBstr(std::wstring_view text) {
    UniqueBstr result(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
    if (!result) {
        throw std::bad_alloc();
    }
    return result;
}

Variant::Variant(Variant&& other) noexcept : value_(other.value_) {
    ::VariantInit(&other.value_);
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        Reset();
        value_ = other.value_;
        ::VariantInit(&other.value_);
    }
    return *this;
}

Variant Variant::FromText(std::wstring_view text) {
    Variant result;
    result.value_.vt = VT_BSTR;
    result.value_.bstrVal = MakeBstr(text).Release();
    return result;
}

Variant Variant::FromInt32(LONG number) {
    Variant result;
    result.value_.vt = VT_I4;
    result.value_.lVal = number;
    return result;
}

Variant Variant::FromDispatch(IDispatch* object) {
    Variant result;
    result.value_.vt = VT_DISPATCH;
    result.value_.pdispVal = object;
    if (object != nullptr) {
        object->AddRef();
    }
    return result;
}

VARIANT* Variant::Receive() {
    Reset();
    return &value_;
}

void Variant::Reset() {
    ::VariantClear(&value_);
}

void Variant::Transfer(VARIANT* target, TransferMode mode) {
    if (mode == TransferMode::kClearTarget) {
        ::VariantClear(target);
    }
    *target = value_;
    ::VariantInit(&value_);
}

}  // namespace standin
