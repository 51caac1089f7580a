#pragma once

#include <optional>
#include <string>

namespace standin {

// The stand-in's SQL servers, under HKEY_LOCAL_MACHINE\<kSqlServersKey>\<server name>:
//   text value "ConnectionString": an ODBC connection string in which "{catalog}" stands for the database
//   name (Initial Catalog), e.g. "DRIVER=SQLite3;Database=/srv/companies/{catalog}/company.db;NoCreat=1";
//   subkey "Logins": one text value per login, named after it, holding its password hash (secrets.h).
inline constexpr wchar_t kSqlServersKey[] = L"Software\\RunSqlScriptStandIn\\SqlServers";

std::optional<std::wstring> SqlServerConnectionString(const std::wstring& server);
std::optional<std::wstring> SqlServerLoginHash(const std::wstring& server, const std::wstring& login);
// The connection string for one database of a server: every "{catalog}" replaced.
std::wstring SqlServerDatabase(const std::wstring& connection_string, const std::wstring& catalog);

}  // namespace standin
