#pragma once

// The values that the stand-ins' members hand back, each made in one expression, over the one VARIANT
// owner of the Windows base.

#include <oaidl.h>
#include <windows.h>

#include <string_view>

#include "windows/scoped_variant.h"

namespace standin {

using rss::win::ScopedVariant;

ScopedVariant TextVariant(std::wstring_view text);
ScopedVariant Int32Variant(LONG number);
// Takes a reference of its own on `object`; a null pointer stands for no object.
ScopedVariant ObjectVariant(IDispatch* object);

// Moves `value` into `target`, a variant that the caller owns (a by-reference argument): what it held
// before is cleared.
void ReplaceVariant(VARIANT& target, ScopedVariant value);

}  // namespace standin
