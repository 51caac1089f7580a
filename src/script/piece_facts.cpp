/*
 * Scans one piece from left to right, skipping literals and comments, and sorts each word:
 * variables into used, DECLARE lists into declared, GOTO targets and labels into their lists, and
 * RETURN or THROW into ends_batch. A count of BEGIN TRY against END TRY, kept within the piece,
 * decides whether a THROW ends the batch. Names are stored in upper case, so lookups in BatchJoins
 * match regardless of ASCII case.
 */
#include "script/piece_facts.h"

#include "script/sql_lexer.h"

namespace rss {

namespace {

// The words that begin a statement, and so end a DECLARE written without a ";" after it.
constexpr TextView kStatementStarts[] = {
    u"ALTER",      u"BEGIN",     u"BREAK",  u"CLOSE",    u"COMMIT",  u"CONTINUE", u"CREATE",
    u"DEALLOCATE", u"DECLARE",   u"DELETE", u"DROP",     u"END",     u"EXEC",     u"EXECUTE",
    u"FETCH",      u"GOTO",      u"GRANT",  u"IF",       u"INSERT",  u"MERGE",    u"OPEN",
    u"PRINT",      u"RAISERROR", u"RETURN", u"ROLLBACK", u"SAVE",    u"SELECT",   u"SET",
    u"THROW",      u"TRUNCATE",  u"UPDATE", u"USE",      u"WAITFOR", u"WHILE",    u"WITH",
};

bool IsStatementStart(TextView word) {
    for (const TextView start : kStatementStarts) {
        if (EqualsIgnoringAsciiCase(word, start)) {
            return true;
        }
    }
    return false;
}

// Only a to z change; every other character, including non-ASCII letters, stays as written.
Text Upper(TextView word) {
    Text upper(word);
    for (char16_t& c : upper) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - (u'a' - u'A'));
        }
    }
    return upper;
}

bool IsVariable(TextView word) {
    // "@@name" is excluded, and so is a lone "@".
    return word.size() > 1 && word[0] == u'@' && word[1] != u'@';
}

class FactReader {
public:
    explicit FactReader(TextView text) : text_(text) {}

    PieceFacts Read() && {
        std::size_t i = 0;
        while (i < text_.size()) {
            const std::size_t past = sql::SkipLiteralOrComment(text_, i);
            // SkipLiteralOrComment returns i itself when no literal, quoted or bracketed name, or
            // comment starts there; otherwise the whole of it is skipped.
            if (past != i) {
                i = past;
            } else if (sql::IsWordCharacter(text_[i])) {
                const std::size_t end = sql::WordEnd(text_, i);
                OnWord(i, end);
                i = end;
            } else {
                ++i;
            }
        }
        return std::move(facts_);
    }

private:
    TextView NextWord(std::size_t i) const { return sql::NextWord(text_, i); }

    std::size_t EndOf(TextView word) const {
        return static_cast<std::size_t>(word.data() - text_.data()) + word.size();
    }

    void OnWord(std::size_t start, std::size_t end) {
        const TextView word = text_.substr(start, end - start);
        if (IsVariable(word)) {
            // A variable counts as used even inside its own DECLARE, because Read resumes right
            // after the DECLARE word and meets the names again.
            facts_.used.push_back(Upper(word));
            return;
        }
        // A word after a dot is part of a qualified name, so it is neither a keyword nor a label.
        if (start > 0 && text_[start - 1] == u'.') {
            return;
        }
        if (EqualsIgnoringAsciiCase(word, u"DECLARE")) {
            Declare(end);
        } else if (EqualsIgnoringAsciiCase(word, u"GOTO")) {
            const TextView label = NextWord(end);
            // A GOTO with no word after it records nothing.
            if (!label.empty()) {
                facts_.gotos.push_back(Upper(label));
            }
        } else if (EqualsIgnoringAsciiCase(word, u"RETURN")) {
            facts_.ends_batch = true;
        } else if (EqualsIgnoringAsciiCase(word, u"THROW")) {
            // Inside a TRY block a THROW goes to the CATCH block, so only a THROW at depth zero
            // ends the batch; an earlier RETURN keeps the flag true.
            facts_.ends_batch = facts_.ends_batch || try_blocks_ == 0;
        } else if (EqualsIgnoringAsciiCase(word, u"BEGIN") &&
                   EqualsIgnoringAsciiCase(NextWord(end), u"TRY")) {
            ++try_blocks_;
        } else if (EqualsIgnoringAsciiCase(word, u"END") && EqualsIgnoringAsciiCase(NextWord(end), u"TRY")) {
            // The depth never goes below zero, so an END TRY whose BEGIN TRY is not in this piece
            // is ignored.
            try_blocks_ -= try_blocks_ > 0 ? 1 : 0;
        } else if (IsLabel(start, end)) {
            facts_.labels.push_back(Upper(word));
        }
    }

    // name: as a statement's label, but not a scope's name::, nor a number.
    bool IsLabel(std::size_t start, std::size_t end) const {
        // Example: "retry:" is a label. In "a::b" neither word is one, since a second colon
        // follows "a" and one precedes "b". "1:" and "#t:" are excluded by their first character.
        const bool colon = end < text_.size() && text_[end] == u':';
        const bool double_colon =
            (end + 1 < text_.size() && text_[end + 1] == u':') || (start > 0 && text_[start - 1] == u':');
        const char16_t first = text_[start];
        return colon && !double_colon && !(first >= u'0' && first <= u'9') && first != u'@' && first != u'#';
    }

    // DECLARE @a int = @b, @c TABLE (...), @d CURSOR: the names of the list, which ends at a ";" or at
    // the next statement's first word outside parentheses and CASE.
    void Declare(std::size_t i) {
        // Each pass of the outer loop records one name, then walks to a comma that starts the next
        // name, a ";", or a statement's first word. A comma inside parentheses or CASE belongs to
        // a type or a value. Example: "DECLARE @a int = 1, @b TABLE (x int, y int) SELECT" records
        // @A and @B and stops at SELECT.
        TextView name = NextWord(i);
        std::size_t nesting = 0;
        while (IsVariable(name)) {
            facts_.declared.push_back(Upper(name));
            i = EndOf(name);
            // Cleared so that running off the end of the text also ends the outer loop.
            name = {};
            while (i < text_.size()) {
                const char16_t c = text_[i];
                const std::size_t past = sql::SkipLiteralOrComment(text_, i);
                if (past != i) {
                    i = past;
                    continue;
                }
                if (c == u';') {
                    return;
                }
                if (sql::IsWordCharacter(c)) {
                    const std::size_t end = sql::WordEnd(text_, i);
                    const TextView word = text_.substr(i, end - i);
                    if (EqualsIgnoringAsciiCase(word, u"CASE")) {
                        // CASE counts as nesting, so its END is not taken for the statement word
                        // END.
                        ++nesting;
                    } else if (nesting > 0 && EqualsIgnoringAsciiCase(word, u"END")) {
                        --nesting;
                    } else if (nesting == 0 && IsStatementStart(word) && text_[i - 1] != u'.') {
                        return;
                    }
                    i = end;
                    continue;
                }
                if (c == u'(') {
                    ++nesting;
                } else if (c == u')') {
                    nesting -= nesting > 0 ? 1 : 0;
                } else if (c == u',' && nesting == 0) {
                    name = NextWord(i + 1);
                    break;
                }
                ++i;
            }
        }
    }

    TextView text_;
    PieceFacts facts_;
    std::size_t try_blocks_ = 0;
};

}  // namespace

PieceFacts FactsOf(TextView piece) {
    return FactReader(piece).Read();
}

}  // namespace rss
