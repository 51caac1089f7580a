#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

using ConnectionSettings = std::vector<std::pair<std::wstring, std::wstring>>;

// Reads an OLE DB connection string: "keyword=value" pairs separated by ";". Blanks around keywords and
// values are dropped; a value may be quoted in "..." or '...' (a doubled quote inside stands for one), and
// "==" in a keyword stands for "=". Empty when the string is malformed (a pair without "=", an empty
// keyword, an unclosed quote, text after a closing quote).
std::optional<ConnectionSettings> ParseConnectionString(std::wstring_view text);

// The value of a keyword, compared without regard to case; the last occurrence wins.
std::optional<std::wstring> FindSetting(const ConnectionSettings& settings, std::wstring_view keyword);

}  // namespace standin
