#include "script/statement_cutter.h"

#include <algorithm>

#include "script/joined_pieces.h"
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

// What a temporal or ledger table's generated column is generated as: GENERATED ALWAYS AS ROW START.
constexpr TextView kGeneratedColumnKinds[] = {u"ROW", u"TRANSACTION_ID", u"SEQUENCE_NUMBER"};

constexpr TextView kDataStatements[] = {u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"MERGE"};

template <std::size_t N>
bool IsOneOf(TextView word, const TextView (&keywords)[N]) {
    for (const TextView keyword : keywords) {
        if (EqualsIgnoringAsciiCase(word, keyword)) {
            return true;
        }
    }
    return false;
}

// The keywords that count are 3 to 6 letters long and begin with A, B, C or E, or are GENERATED.
bool MayBeKeyword(TextView text, std::size_t start, std::size_t end) {
    const std::size_t length = end - start;
    if (start > 0 && text[start - 1] == u'.') {
        return false;
    }
    const char16_t first = text[start] | 0x20;
    if (length == 2) {
        return first == u'i';
    }
    if (length == 9) {
        return first == u'g';
    }
    return length >= 3 && length <= 6 && (first == u'a' || first == u'b' || first == u'c' || first == u'e');
}

std::size_t EndOf(TextView text, TextView word) {
    return static_cast<std::size_t>(word.data() - text.data()) + word.size();
}

}  // namespace

struct StatementCutter::Scan {
    std::size_t i;
    // Where the decision under way began, to go back to when the window must first read on.
    std::size_t resume;
    // Blocks open at `i`.
    std::size_t depth = 0;
    // Where the statement under way began: the piece's start, or just past the ";" of a piece joined
    // to the one before it.
    std::size_t statement;
    // Where the statement's first code (anything but blanks and comments) stands, once asked for.
    std::optional<std::size_t> first_code;
    // Whether the piece holds an IF in code (since the last ";" of the pieces joined to it). Only then
    // may an ELSE follow its ";", and only then is what follows a ";" read on to the next code, which
    // may be past a long run of comments.
    bool holds_if = false;
};

StatementCutter::StatementCutter(TextView text) : StatementCutter(text, SurveyText(text), CutPass::kRun) {}

StatementCutter::StatementCutter(TextView text, ScriptGoLines go_lines, CutPass pass)
    : window_(text),
      text_(window_.text()),
      has_go_lines_(go_lines.present),
      repeated_batches_(std::move(go_lines.repeated_batches)),
      joined_(std::move(go_lines.joined)),
      survey_(pass == CutPass::kSurvey) {}

StatementCutter::StatementCutter(ScriptTextSource& source, ScriptGoLines go_lines, CutPass pass)
    : window_(source),
      has_go_lines_(go_lines.present),
      repeated_batches_(std::move(go_lines.repeated_batches)),
      joined_(std::move(go_lines.joined)),
      survey_(pass == CutPass::kSurvey) {}

std::optional<Piece> StatementCutter::Next() {
    if (done_) {
        return std::nullopt;
    }
    ForgetPiecesDone();
    routine_ = false;
    ended_batch_ = false;
    JoinFrom(window_.base() + start_);
    Scan scan{start_, start_, 0, start_, std::nullopt};
    for (;;) {
        try {
            return Cut(scan);
        } catch (const TextCutShort&) {
            // A long literal, comment or routine is decided again from its start after each read, so
            // each read takes in a share of what is held, and the work stays in proportion.
            window_.Extend(std::max<std::size_t>(1, (text_.size() - scan.resume) / 16));
            text_ = window_.text();
            scan.i = scan.resume;
        }
    }
}

std::uint64_t StatementCutter::PositionOf(const Piece& piece) const {
    return window_.base() + static_cast<std::uint64_t>(piece.text.data() - text_.data());
}

// The pieces joined to the one that begins at `start`, if any.
void StatementCutter::JoinFrom(std::uint64_t start) {
    joined_to_ = 0;
    if (joined_.empty()) {
        return;
    }
    const auto joined = std::lower_bound(
        joined_.begin(), joined_.end(), start,
        [](const JoinedPieces& pieces, std::uint64_t position) { return pieces.from < position; });
    if (joined != joined_.end() && joined->from == start) {
        joined_to_ = joined->to;
    }
}

// The text before the piece under way is forgotten, but for its last character, which tells whether
// a word begins, and for a batch that runs again. It goes once it is as long as what is held after
// it, so that each character moves down but a few times.
void StatementCutter::ForgetPiecesDone() {
    const std::size_t keep =
        BatchMayRepeat() ? static_cast<std::size_t>(batch_start_ - window_.base()) : start_;
    if (keep < 2 || keep - 1 < text_.size() / 2) {
        return;
    }
    window_.DropBefore(keep - 1);
    start_ -= keep - 1;
    text_ = window_.text();
}

bool StatementCutter::BatchMayRepeat() const {
    return repeating_ || std::binary_search(repeated_batches_.begin(), repeated_batches_.end(), batch_start_);
}

std::optional<Piece> StatementCutter::Cut(Scan& scan) {
    const TextView text = text_;
    if (window_.base() + scan.i == 0) {
        if (const std::optional<sql::GoLine> go = GoLineAt(0)) {
            return EndBatch(0, go->end, go->count);
        }
    }
    while (scan.i < text.size()) {
        // Most of a script is names, numbers, blanks and punctuation that decide nothing.
        while (scan.i < text.size() && !sql::IsNotable(text[scan.i])) {
            ++scan.i;
        }
        scan.resume = scan.i;
        if (scan.i == text.size()) {
            break;
        }
        const char16_t c = text[scan.i];
        switch (sql::KindOf(c)) {
            case sql::CharacterKind::kWord: {
                // A keyword's first letter, unless it stands inside a word.
                const std::size_t word_start = scan.i;
                scan.i = sql::WordEnd(text, word_start);
                window_.Need(scan.i);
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
                if (const std::optional<sql::GoLine> go = GoLineAt(scan.i)) {
                    return EndBatch(scan.i, go->end, go->count);
                }
                break;
            case sql::CharacterKind::kSemicolon:
                if (scan.depth == 0) {
                    if (std::optional<Piece> piece = OnSemicolon(scan)) {
                        return piece;
                    }
                } else {
                    ++scan.i;
                }
                break;
            default: {
                const std::size_t past = Past(scan.i);
                scan.i = past == scan.i ? scan.i + 1 : past;
                break;
            }
        }
    }
    if (!window_.complete()) {
        throw TextCutShort{};
    }
    done_ = true;
    if (window_.base() + text.size() == 0) {
        return std::nullopt;
    }
    return Piece{text.substr(start_), {}};
}

// A ";" outside blocks ends the piece, but not before the ELSE of an IF, nor inside pieces joined into
// one.
std::optional<Piece> StatementCutter::OnSemicolon(Scan& scan) {
    const std::size_t semicolon = scan.i;
    if (scan.holds_if && EqualsIgnoringAsciiCase(WordFrom(semicolon + 1), u"ELSE")) {
        ++scan.i;
        return std::nullopt;
    }
    // SQL Server refuses a MERGE without the ";" that ends it.
    const std::size_t end = IsMerge(scan) ? semicolon + 1 : semicolon;
    if (window_.base() + end < joined_to_) {
        scan.i = semicolon + 1;
        scan.statement = scan.i;
        scan.first_code.reset();
        // An IF of the pieces before does not reach past their ";", as when they are cut apart.
        scan.holds_if = false;
        return std::nullopt;
    }
    return EndPiece(end, semicolon + 1);
}

std::size_t StatementCutter::CodeFrom(std::size_t i) const {
    const std::size_t code = sql::NextCode(text_, i);
    window_.Need(code);
    return code;
}

// The word of code that follows `i`; empty when something else comes first.
TextView StatementCutter::WordFrom(std::size_t i) const {
    const std::size_t start = CodeFrom(i);
    if (start == text_.size() || !sql::IsWordCharacter(text_[start])) {
        return {};
    }
    const std::size_t end = sql::WordEnd(text_, start);
    window_.Need(end);
    return text_.substr(start, end - start);
}

std::size_t StatementCutter::Past(std::size_t i) const {
    const std::size_t past = sql::SkipLiteralOrComment(text_, i);
    window_.Need(past);
    return past;
}

std::optional<sql::GoLine> StatementCutter::GoLineAt(std::size_t line_start) const {
    std::size_t reached = 0;
    std::optional<sql::GoLine> go = sql::MatchGoLine(text_, line_start, reached);
    window_.Need(reached);
    return go;
}

// Counts the blocks that the word at `word_start` (ending at `scan.i`) opens or closes; gives the
// routine's whole piece when the word begins one that runs to the end of its batch.
std::optional<Piece> StatementCutter::OnWord(Scan& scan, std::size_t word_start) {
    const TextView word = text_.substr(word_start, scan.i - word_start);
    if (EqualsIgnoringAsciiCase(word, u"IF")) {
        scan.holds_if = true;
    } else if (EqualsIgnoringAsciiCase(word, u"END")) {
        if (scan.depth > 0 && ClosesBlock(scan)) {
            --scan.depth;
        }
    } else if (EqualsIgnoringAsciiCase(word, u"CASE") ||
               (EqualsIgnoringAsciiCase(word, u"BEGIN") && OpensBlock(scan, word_start))) {
        ++scan.depth;
    } else if (EqualsIgnoringAsciiCase(word, u"GENERATED")) {
        scan.i = PastGeneratedColumn(scan.i);
    } else if (FirstCode(scan) == word_start) {
        if (const std::size_t kind_end = RoutineKindEnd(word_start, scan.i)) {
            routine_ = true;
            return ScanRoutine(kind_end);
        }
    }
    return std::nullopt;
}

std::size_t StatementCutter::FirstCode(Scan& scan) const {
    if (!scan.first_code) {
        scan.first_code = sql::NextCode(text_, scan.statement);
    }
    return *scan.first_code;
}

Piece StatementCutter::EndPiece(std::size_t end, std::size_t separator_end) {
    const Piece piece{text_.substr(start_, end - start_), text_.substr(end, separator_end - end)};
    start_ = separator_end;
    return piece;
}

Piece StatementCutter::EndBatch(std::size_t line_start, std::size_t go_end, std::uint32_t count) {
    ended_batch_ = true;
    const Piece piece{text_.substr(start_, line_start - start_),
                      text_.substr(line_start, go_end - line_start)};
    if (!repeating_) {
        repeats_left_ = survey_ ? 0 : count - 1;
    }
    if (repeats_left_ > 0) {
        --repeats_left_;
        repeating_ = true;
        start_ = static_cast<std::size_t>(batch_start_ - window_.base());
    } else {
        repeating_ = false;
        start_ = go_end;
        batch_start_ = window_.base() + go_end;
    }
    return piece;
}

// The next GO line from `i`, a position in code, on: where its line starts, and the line.
std::optional<std::pair<std::size_t, sql::GoLine>> StatementCutter::FindGoLine(std::size_t i) const {
    const TextView text = text_;
    while (i < text.size()) {
        if (sql::IsLineBreak(text[i])) {
            ++i;
            if (const std::optional<sql::GoLine> go = GoLineAt(i)) {
                return std::pair(i, *go);
            }
            continue;
        }
        const std::size_t past = Past(i);
        i = past == i ? i + 1 : past;
    }
    window_.Need(i);
    return std::nullopt;
}

// A routine's body runs to the end of its batch in a script that holds GO lines. In a script without,
// a T-SQL routine's body runs to the end of the text unless it is one BEGIN ... END block, which is
// cut as any other text, from `kind_end` on.
std::optional<Piece> StatementCutter::ScanRoutine(std::size_t kind_end) {
    if (has_go_lines_) {
        if (const auto go = FindGoLine(kind_end)) {
            return EndBatch(go->first, go->second.end, go->second.count);
        }
        return RestOfText();
    }
    if (BodyIsOneBlock(kind_end)) {
        return std::nullopt;
    }
    return RestOfText();
}

// Whether the routine whose kind ends at `kind_end` has a body that is one BEGIN ... END block, or no
// body of T-SQL: its header ends with no AS outside parentheses (an AS after a parameter's name or
// EXECUTE belongs to the header), before a ";", SQLite's BEGIN or the end of the text.
bool StatementCutter::BodyIsOneBlock(std::size_t kind_end) const {
    std::size_t i = kind_end;
    std::size_t parentheses = 0;
    TextView previous;
    for (;;) {
        i = CodeFrom(i);
        if (i == text_.size() || (text_[i] == u';' && parentheses == 0)) {
            return true;
        }
        const char16_t c = text_[i];
        if (!sql::IsWordCharacter(c)) {
            parentheses += c == u'(' ? 1 : 0;
            parentheses -= c == u')' && parentheses > 0 ? 1 : 0;
            const std::size_t past = Past(i);
            i = past == i ? i + 1 : past;
            previous = {};
            continue;
        }
        const std::size_t end = sql::WordEnd(text_, i);
        window_.Need(end);
        const TextView word = text_.substr(i, end - i);
        i = end;
        if (parentheses > 0) {
            continue;
        }
        if (EqualsIgnoringAsciiCase(word, u"BEGIN")) {
            return true;
        }
        const bool header_as = previous.starts_with(u'@') || EqualsIgnoringAsciiCase(previous, u"EXECUTE") ||
                               EqualsIgnoringAsciiCase(previous, u"EXEC");
        if (EqualsIgnoringAsciiCase(word, u"AS") && !header_as) {
            break;
        }
        previous = word;
    }
    const TextView first = WordFrom(i);
    if (!EqualsIgnoringAsciiCase(first, u"BEGIN")) {
        return false;
    }
    const std::size_t after_begin = EndOf(text_, first);
    if (IsOneOf(WordFrom(after_begin), kBlockOpeners)) {
        return true;
    }
    const std::size_t next = CodeFrom(after_begin);
    return next < text_.size() && text_[next] == u';';
}

// The rest of the text, read to its end, as the last piece.
Piece StatementCutter::RestOfText() {
    window_.Need(text_.size());
    done_ = true;
    return Piece{text_.substr(start_), {}};
}

// BEGIN followed by a statement opens a block. Followed by ";" it opens one in T-SQL (IF ... BEGIN;)
// but is SQLite's transaction when it begins its statement, unless the script holds GO lines: scripts
// for SQL Server's tools write BEGIN TRAN for a transaction.
bool StatementCutter::OpensBlock(Scan& scan, std::size_t word_start) {
    if (IsOneOf(WordFrom(scan.i), kBlockOpeners)) {
        return true;
    }
    const std::size_t next = CodeFrom(scan.i);
    if (next == text_.size() || text_[next] != u';') {
        return false;
    }
    return FirstCode(scan) != word_start || has_go_lines_;
}

// END closes the innermost block, but not as END CONVERSATION.
bool StatementCutter::ClosesBlock(const Scan& scan) const {
    return !EqualsIgnoringAsciiCase(WordFrom(scan.i), u"CONVERSATION");
}

// Past the END of a temporal or ledger table's generated column (GENERATED ALWAYS AS ROW END, and
// TRANSACTION_ID or SEQUENCE_NUMBER for ROW), which closes nothing, when GENERATED at `word_end` begins
// one; otherwise `word_end`.
std::size_t StatementCutter::PastGeneratedColumn(std::size_t word_end) const {
    const TextView always = WordFrom(word_end);
    if (!EqualsIgnoringAsciiCase(always, u"ALWAYS")) {
        return word_end;
    }
    const TextView as = WordFrom(EndOf(text_, always));
    if (!EqualsIgnoringAsciiCase(as, u"AS")) {
        return word_end;
    }
    const TextView kind = WordFrom(EndOf(text_, as));
    if (!IsOneOf(kind, kGeneratedColumnKinds)) {
        return word_end;
    }
    const TextView end = WordFrom(EndOf(text_, kind));
    return EqualsIgnoringAsciiCase(end, u"END") ? EndOf(text_, end) : word_end;
}

// A MERGE statement: its first code is MERGE, or WITH and common table expressions before MERGE.
bool StatementCutter::IsMerge(Scan& scan) const {
    const TextView first = sql::NextWord(text_, FirstCode(scan));
    if (EqualsIgnoringAsciiCase(first, u"MERGE")) {
        return true;
    }
    return EqualsIgnoringAsciiCase(first, u"WITH") &&
           EqualsIgnoringAsciiCase(StatementAfterCommonTables(EndOf(text_, first), scan.i), u"MERGE");
}

// The first of SELECT, INSERT, UPDATE, DELETE and MERGE outside parentheses between `i` and `end`.
TextView StatementCutter::StatementAfterCommonTables(std::size_t i, std::size_t end) const {
    std::size_t parentheses = 0;
    while (i < end) {
        const char16_t c = text_[i];
        if (sql::IsWordCharacter(c)) {
            const std::size_t word_end = sql::WordEnd(text_, i);
            const TextView word = text_.substr(i, word_end - i);
            if (parentheses == 0 && IsOneOf(word, kDataStatements)) {
                return word;
            }
            i = word_end;
        } else if (c == u'(') {
            ++parentheses;
            ++i;
        } else if (c == u')') {
            parentheses -= parentheses > 0 ? 1 : 0;
            ++i;
        } else {
            const std::size_t past = sql::SkipLiteralOrComment(text_, i);
            i = past == i ? i + 1 : past;
        }
    }
    return {};
}

// Where the kind of routine that CREATE or ALTER at `word_start` creates ends; 0 when it creates none.
std::size_t StatementCutter::RoutineKindEnd(std::size_t word_start, std::size_t word_end) const {
    const TextView word = text_.substr(word_start, word_end - word_start);
    const bool create = EqualsIgnoringAsciiCase(word, u"CREATE");
    if (!create && !EqualsIgnoringAsciiCase(word, u"ALTER")) {
        return 0;
    }
    TextView next = WordFrom(word_end);
    if (create && EqualsIgnoringAsciiCase(next, u"OR")) {
        const TextView alter = WordFrom(EndOf(text_, next));
        if (!EqualsIgnoringAsciiCase(alter, u"ALTER")) {
            return 0;
        }
        next = WordFrom(EndOf(text_, alter));
    }
    return IsOneOf(next, kRoutineKinds) ? EndOf(text_, next) : 0;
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
