/*
 * Prepares a piece of SQL for the driver in two passes over a UTF-16 copy of it. The first pass
 * finds where the statement starts, past leading blanks and comments. The second pass, skipped for
 * CREATE, overwrites each comment with spaces in a copy that keeps the piece's offsets.
 */
#include "host/statement_text.h"

#include "automation/text.h"
#include "script/sql_lexer.h"

namespace standin {

std::wstring StatementForDriver(std::wstring_view piece) {
    const rss::Text text(piece.begin(), piece.end());
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t past = rss::sql::SkipLiteralOrComment(text, start);
        // SkipLiteralOrComment returns start itself when no literal or comment begins there. A
        // span that starts with '-' or '/' is taken as a comment, and any other span as a literal.
        const bool comment = past != start && (text[start] == u'-' || text[start] == u'/');
        if (comment) {
            start = past;
        } else if (rss::sql::IsSpace(text[start])) {
            ++start;
        } else {
            break;
        }
    }
    std::wstring statement(piece.substr(start));
    if (rss::EqualsIgnoringAsciiCase(rss::sql::NextWord(text, start), u"CREATE")) {
        return statement;
    }
    // The rest of the text and the statement share offsets, so an index into the rest addresses
    // the same character in the statement.
    const rss::TextView rest = rss::TextView(text).substr(start);
    std::size_t i = 0;
    while (i < rest.size()) {
        const std::size_t past = rss::sql::SkipLiteralOrComment(rest, i);
        if (past == i) {
            ++i;
            continue;
        }
        // Literals are passed over whole, so a "--" inside a quoted string is never blanked.
        if (rest[i] == u'-' || rest[i] == u'/') {
            for (std::size_t k = i; k < past; ++k) {
                // Line breaks stay, so the lines of the statement keep their numbering and a
                // blanked "--" comment still ends where its line did.
                if (!rss::sql::IsLineBreak(rest[k])) {
                    statement[k] = L' ';
                }
            }
        }
        i = past;
    }
    return statement;
}

}  // namespace standin
