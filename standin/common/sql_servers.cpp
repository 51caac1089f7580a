#include "common/sql_servers.h"

#include <windows.h>

#include "common/registry.h"

namespace standin {

std::optional<std::wstring> SqlServerConnectionString(const std::wstring& server) {
    // A backslash would let the name reach into other subkeys, such as "a\Logins", so such names
    // are refused, and so is the empty name.
    if (server.empty() || server.find(L'\\') != std::wstring::npos) {
        return std::nullopt;
    }
    return ReadRegistryText(HKEY_LOCAL_MACHINE, std::wstring(kSqlServersKey) + L"\\" + server,
                            L"ConnectionString");
}

std::optional<std::wstring> SqlServerLoginHash(const std::wstring& server, const std::wstring& login) {
    // An empty login would read the Logins key's default value, so it is refused.
    if (server.empty() || server.find(L'\\') != std::wstring::npos || login.empty()) {
        return std::nullopt;
    }
    return ReadRegistryText(HKEY_LOCAL_MACHINE, std::wstring(kSqlServersKey) + L"\\" + server + L"\\Logins",
                            login);
}

std::wstring SqlServerDatabase(const std::wstring& connection_string, const std::wstring& catalog) {
    constexpr std::wstring_view kPlaceholder = L"{catalog}";
    std::wstring result;
    size_t start = 0;
    for (size_t found = connection_string.find(kPlaceholder); found != std::wstring::npos;
         found = connection_string.find(kPlaceholder, start)) {
        result.append(connection_string, start, found - start);
        result += catalog;
        // Scanning resumes after the placeholder in the source, so a catalog that contains
        // "{catalog}" is not expanded again. For example, "D=/x/{catalog}/c.db" with "sales" gives
        // "D=/x/sales/c.db".
        start = found + kPlaceholder.size();
    }
    result.append(connection_string, start);
    return result;
}

}  // namespace standin
