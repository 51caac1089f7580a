#pragma once

#include <string>
#include <string_view>

namespace standin {

// The text that the company database's ODBC driver is handed for a piece, so that the piece runs as
// the database engine itself runs it. SQLite's driver refuses a ";" inside a comment when more text
// follows it ("only one SQL statement allowed"), unless the text begins with a CREATE, where SQLite
// skips every comment. So the blanks and comments before the statement, which the engine skips, are
// left out, and the comments of a statement that is not a CREATE (whose text, comments included,
// SQLite keeps in its schema) become blanks. Empty when the piece holds nothing but blanks and
// comments.
std::wstring StatementForDriver(std::wstring_view piece);

}  // namespace standin
