/*
 * Compares two wide strings ordinally with case ignored, returning true only for CSTR_EQUAL.
 */
#include "windows/equals_ignoring_case.h"

#include <windows.h>

namespace rss::win {

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

}  // namespace rss::win
