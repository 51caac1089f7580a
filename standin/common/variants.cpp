/*
 * Builds ScopedVariant results for the served objects' members and moves one into a VARIANT that
 * the caller owns.
 */
#include "common/variants.h"

#include <wrl/client.h>

#include <utility>

namespace standin {

ScopedVariant TextVariant(std::wstring_view text) {
    ScopedVariant result;
    result.SetText(text);
    return result;
}

ScopedVariant Int32Variant(LONG number) {
    ScopedVariant result;
    result.SetInt32(number);
    return result;
}

ScopedVariant ObjectVariant(IDispatch* object) {
    ScopedVariant result;
    // The ComPtr takes the reference of its own that ObjectVariant promises.
    result.SetDispatch(Microsoft::WRL::ComPtr<IDispatch>(object));
    return result;
}

void ReplaceVariant(VARIANT& target, ScopedVariant value) {
    ScopedVariant old;
    old.Reset(target);
    target = value.Release();
}

}  // namespace standin
