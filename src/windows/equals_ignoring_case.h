#pragma once

#include <string_view>

namespace rss::win {

// Whether two names are equal as Windows compares the names it looks up without regard to case (COM
// member names, OLE DB keywords, INI sections and keys, user names, command-line switches): ordinal,
// each UTF-16 unit upper-cased by the system's own table, with no locale, as CompareStringOrdinal does.
bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b);

}  // namespace rss::win
