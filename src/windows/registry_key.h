#pragma once

#include <windows.h>

#include "windows/unique_resource.h"

namespace rss::win {

struct RegistryKeyTraits {
    static HKEY Invalid() { return nullptr; }
    static void Close(HKEY key) { RegCloseKey(key); }
};

// An open registry key, closed once.
using UniqueHkey = UniqueResource<HKEY, RegistryKeyTraits>;

}  // namespace rss::win
