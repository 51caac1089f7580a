/*
 * Passes a script's text on from its source while watching for a sqlcmd command line. Each new
 * part is scanned once, with the lexer's state and a partly read line head carried across parts.
 * Once a command is found, later parts are not scanned.
 */
#include "script/sqlcmd_line_finder.h"

#include "script/sql_lexer.h"
#include "script/sqlcmd_command.h"

namespace rss {

bool SqlcmdLineFinder::ReadMore(TextBuffer& text) {
    const std::size_t before = text.size();
    const bool more = source_.ReadMore(text);
    if (!found_) {
        // Only the characters just appended are scanned.
        Scan(text.view().substr(before));
    }
    return more;
}

void SqlcmdLineFinder::Scan(TextView part) {
    for (std::size_t i = in_head_ ? 0 : lexer_.NextNotable(part, 0); i < part.size();
         i = in_head_ ? i + 1 : lexer_.NextNotable(part, i + 1)) {
        const char16_t c = part[i];
        if (lexer_.AtLineStart()) {
            in_head_ = true;
            head_.clear();
        }
        // Leading blanks are not collected, so the head starts at the line's first other
        // character.
        if (in_head_ && !(head_.empty() && sql::IsBlank(c))) {
            head_ += c;
            const LineHead kind = ClassifyLineHead(head_);
            if (kind == LineHead::kCommand) {
                found_ = true;
                return;
            }
            in_head_ = kind == LineHead::kUndecided;
        }
        lexer_.Take(c);
    }
}

}  // namespace rss
