#include "script/statement_cutter.h"

#include "script/sql_lexer.h"

namespace rss {

namespace {

// The words that can follow BEGIN when it opens a block: the kinds of block, and every word that
// starts a statement in T-SQL or in a SQLite trigger's body. Any other word (TRAN, TRANSACTION,
// DISTRIBUTED, DIALOG, CONVERSATION, DEFERRED, IMMEDIATE, EXCLUSIVE, or a column's type) makes BEGIN a
// statement or a name.
constexpr TextView kBlockOpeners[] = {
    u"TRY",    u"CATCH",      u"ATOMIC",     u"ADD",      u"ALTER",       u"BACKUP",    u"BEGIN",
    u"BREAK",  u"BULK",       u"CHECKPOINT", u"CLOSE",    u"COMMIT",      u"CONTINUE",  u"CREATE",
    u"DBCC",   u"DEALLOCATE", u"DECLARE",    u"DELETE",   u"DENY",        u"DISABLE",   u"DROP",
    u"ENABLE", u"END",        u"EXEC",       u"EXECUTE",  u"FETCH",       u"GET",       u"GOTO",
    u"GRANT",  u"IF",         u"INSERT",     u"KILL",     u"MERGE",       u"MOVE",      u"OPEN",
    u"PRINT",  u"RAISERROR",  u"READTEXT",   u"RECEIVE",  u"RECONFIGURE", u"REPLACE",   u"RESTORE",
    u"RETURN", u"REVERT",     u"REVOKE",     u"ROLLBACK", u"SAVE",        u"SELECT",    u"SEND",
    u"SET",    u"SETUSER",    u"SHUTDOWN",   u"THROW",    u"TRUNCATE",    u"UPDATE",    u"UPDATETEXT",
    u"USE",    u"VALUES",     u"WAITFOR",    u"WHILE",    u"WITH",        u"WRITETEXT",
};

constexpr TextView kRoutineKinds[] = {u"PROCEDURE", u"PROC", u"FUNCTION", u"TRIGGER"};

template <std::size_t N>
bool IsOneOf(TextView word, const TextView (&keywords)[N]) {
    for (const TextView keyword : keywords) {
        if (EqualsIgnoringAsciiCase(word, keyword)) {
            return true;
        }
    }
    return false;
}

// The keywords that count are 3 to 6 letters long and begin with A, B, C or E.
bool MayBeKeyword(TextView text, std::size_t start, std::size_t end) {
    const std::size_t length = end - start;
    if (length < 3 || length > 6 || (start > 0 && text[start - 1] == u'.')) {
        return false;
    }
    const char16_t first = text[start] | 0x20;
    return first == u'a' || first == u'b' || first == u'c' || first == u'e';
}

std::size_t EndOf(TextView text, TextView word) {
    return static_cast<std::size_t>(word.data() - text.data()) + word.size();
}

}  // namespace

struct StatementCutter::Scan {
    std::size_t i;
    // Blocks open at `i`.
    std::size_t depth = 0;
    // Where the piece's first code (anything but blanks and comments) stands, once asked for.
    std::optional<std::size_t> first_code;
};

std::optional<Piece> StatementCutter::Next() {
    if (done_) {
        return std::nullopt;
    }
    const TextView text = text_;
    Scan scan{start_, 0, std::nullopt};
    if (scan.i == 0) {
        if (const std::optional<sql::GoLine> go = sql::MatchGoLine(text, 0)) {
            return EndBatch(0, go->end, go->count);
        }
    }
    while (scan.i < text.size()) {
        // Most of a script is names, numbers, blanks and punctuation that decide nothing.
        while (scan.i < text.size() && !sql::IsNotable(text[scan.i])) {
            ++scan.i;
        }
        if (scan.i == text.size()) {
            break;
        }
        const char16_t c = text[scan.i];
        switch (sql::KindOf(c)) {
            case sql::CharacterKind::kWord: {
                // A keyword's first letter, unless it stands inside a word.
                const std::size_t word_start = scan.i;
                scan.i = sql::WordEnd(text, word_start);
                const bool inside = word_start > 0 && sql::IsWordCharacter(text[word_start - 1]);
                if (!inside && MayBeKeyword(text, word_start, scan.i)) {
                    if (std::optional<Piece> routine = OnWord(scan, word_start)) {
                        return routine;
                    }
                }
                break;
            }
            case sql::CharacterKind::kLineBreak:
                ++scan.i;
                if (const std::optional<sql::GoLine> go = sql::MatchGoLine(text, scan.i)) {
                    return EndBatch(scan.i, go->end, go->count);
                }
                break;
            case sql::CharacterKind::kSemicolon:
                if (scan.depth == 0) {
                    return EndPiece(scan.i, scan.i + 1);
                }
                ++scan.i;
                break;
            default: {
                const std::size_t past = sql::SkipLiteralOrComment(text, scan.i);
                scan.i = past == scan.i ? scan.i + 1 : past;
                break;
            }
        }
    }
    done_ = true;
    return Piece{text.substr(start_), {}};
}

// Counts the blocks that the word at `word_start` (ending at `scan.i`) opens or closes; gives the
// routine's whole piece when the word begins one that runs to the end of its batch.
std::optional<Piece> StatementCutter::OnWord(Scan& scan, std::size_t word_start) {
    const TextView word = text_.substr(word_start, scan.i - word_start);
    if (EqualsIgnoringAsciiCase(word, u"END")) {
        if (scan.depth > 0 && !EqualsIgnoringAsciiCase(sql::NextWord(text_, scan.i), u"CONVERSATION")) {
            --scan.depth;
        }
    } else if (EqualsIgnoringAsciiCase(word, u"CASE") ||
               (EqualsIgnoringAsciiCase(word, u"BEGIN") && OpensBlock(scan.i))) {
        ++scan.depth;
    } else if (go_lines_ != GoLines::kAbsent && FirstCode(scan) == word_start &&
               OpensRoutine(word_start, scan.i)) {
        return ScanRoutine(scan.i);
    }
    return std::nullopt;
}

std::size_t StatementCutter::FirstCode(Scan& scan) const {
    if (!scan.first_code) {
        std::size_t i = start_;
        while (i < text_.size()) {
            const std::size_t past = sql::SkipLiteralOrComment(text_, i);
            const bool comment = past != i && (text_[i] == u'-' || text_[i] == u'/');
            if (comment) {
                i = past;
            } else if (sql::IsSpace(text_[i])) {
                ++i;
            } else {
                break;
            }
        }
        scan.first_code = i;
    }
    return *scan.first_code;
}

Piece StatementCutter::EndPiece(std::size_t end, std::size_t separator_end) {
    const Piece piece{text_.substr(start_, end - start_), text_.substr(end, separator_end - end)};
    start_ = separator_end;
    return piece;
}

Piece StatementCutter::EndBatch(std::size_t line_start, std::size_t go_end, std::uint32_t count) {
    go_lines_ = GoLines::kPresent;
    const Piece piece{text_.substr(start_, line_start - start_),
                      text_.substr(line_start, go_end - line_start)};
    if (!repeating_) {
        repeats_left_ = count - 1;
    }
    if (repeats_left_ > 0) {
        --repeats_left_;
        repeating_ = true;
        start_ = batch_start_;
    } else {
        repeating_ = false;
        start_ = go_end;
        batch_start_ = go_end;
    }
    return piece;
}

// A routine's body runs to the end of its batch in a script that holds GO lines. Whether this one does
// is known once a GO line is met; if none is met by the end of the text, the script holds none, and
// the body is cut as any other text, from `body` on.
std::optional<Piece> StatementCutter::ScanRoutine(std::size_t body) {
    const TextView text = text_;
    std::size_t i = body;
    while (i < text.size()) {
        if (sql::IsLineBreak(text[i])) {
            ++i;
            if (const std::optional<sql::GoLine> go = sql::MatchGoLine(text, i)) {
                return EndBatch(i, go->end, go->count);
            }
            continue;
        }
        const std::size_t past = sql::SkipLiteralOrComment(text, i);
        i = past == i ? i + 1 : past;
    }
    if (go_lines_ == GoLines::kPresent) {
        done_ = true;
        return Piece{text.substr(start_), {}};
    }
    go_lines_ = GoLines::kAbsent;
    return std::nullopt;
}

bool StatementCutter::OpensBlock(std::size_t after_begin) const {
    return IsOneOf(sql::NextWord(text_, after_begin), kBlockOpeners);
}

bool StatementCutter::OpensRoutine(std::size_t word_start, std::size_t word_end) const {
    const TextView word = text_.substr(word_start, word_end - word_start);
    const bool create = EqualsIgnoringAsciiCase(word, u"CREATE");
    if (!create && !EqualsIgnoringAsciiCase(word, u"ALTER")) {
        return false;
    }
    TextView next = sql::NextWord(text_, word_end);
    if (create && EqualsIgnoringAsciiCase(next, u"OR")) {
        const TextView alter = sql::NextWord(text_, EndOf(text_, next));
        if (!EqualsIgnoringAsciiCase(alter, u"ALTER")) {
            return false;
        }
        next = sql::NextWord(text_, EndOf(text_, alter));
    }
    return IsOneOf(next, kRoutineKinds);
}

std::vector<Piece> SplitStatements(TextView text) {
    std::vector<Piece> pieces;
    StatementCutter cutter(text);
    while (const std::optional<Piece> piece = cutter.Next()) {
        pieces.push_back(*piece);
    }
    return pieces;
}

}  // namespace rss
