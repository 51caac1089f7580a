#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "automation/text.h"

namespace rss {

// The keyword and value pairs of an OLE DB connection string, in the order written.
using ConnectionSettings = std::vector<std::pair<Text, Text>>;

// Reads an OLE DB connection string as its consumers do: "keyword=value" pairs separated by ";".
// Blanks (space, tab, CR, LF) around keywords and values are dropped; a value may be quoted in "..."
// or '...' (a doubled quote inside stands for one), and "==" in a keyword stands for "=". Nothing when
// the string is malformed: a pair without "=", an empty keyword, an unclosed quote, text after a
// closing quote. The program builds such strings (SignOutConnectionString); the stand-in of ADO reads
// them.
std::optional<ConnectionSettings> ParseConnectionString(TextView text);

}  // namespace rss
