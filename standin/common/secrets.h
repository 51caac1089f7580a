#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace standin {

// Stored password hashes read "sha256$<salt>$<hex>", the hex being SHA-256 of the salt's and then the
// password's UTF-8 bytes. The empty text stands for "no password": it matches only the empty password.
std::wstring MakePasswordHash(std::wstring_view password, std::wstring_view salt);
bool PasswordMatches(std::wstring_view stored_hash, std::wstring_view password);

// A password that must be handed out again (the company file's database login) is kept as
// "x1$<salt>$<hex>": its UTF-8 bytes XORed with a key stream made of SHA-256 blocks of
// "RunSqlScriptStandIn" + salt + block number (decimal). Not strong, only never in clear.
// The empty text stands for the empty password.
std::wstring ProtectPassword(std::wstring_view password, std::wstring_view salt);
// Empty when `stored` is not in that form.
std::optional<std::wstring> UnprotectPassword(std::wstring_view stored);

}  // namespace standin
