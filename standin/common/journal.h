#pragma once

#include <oaidl.h>
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace standin {

// Where a test asks for the journal: HKEY_CURRENT_USER\<kStandInKey>, text value "Journal", the Windows
// path of the file. It is read at every line, so a test can switch it on, off or elsewhere at any time.
inline constexpr wchar_t kStandInKey[] = L"Software\\RunSqlScriptStandIn";
inline constexpr wchar_t kJournalValue[] = L"Journal";

std::optional<std::wstring> JournalPath();
// Appends `line` and a line feed, in UTF-8, when a journal is asked for.
void WriteJournalLine(std::wstring_view line);

// A text in double quotes with \\, \", \r, \n, \t and \xHH (other control characters) escaped.
std::wstring QuoteText(std::wstring_view text);
// "BSTR&:\"x\"", "I4:16", "VARIANT&:BSTR:\"x\"", "EMPTY", "DISPATCH", "ERROR:0x80020004", ...
std::wstring DescribeValue(const VARIANT& value);
// The type part alone: "BSTR&", "VARIANT&", "I2", ...
std::wstring DescribeType(VARTYPE type);
// "method", "get", "put", "putref", or several joined by "|" in that order.
std::wstring DescribeInvokeFlags(WORD flags);

}  // namespace standin
