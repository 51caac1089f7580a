// Cuts arbitrary text and checks the pieces against a reference written apart from the cutter: the
// reference first splits the text into tokens, then finds the GO lines and the batches between them,
// then walks each batch's tokens with the block and routine rules (a MERGE statement keeps its ";", a
// ";" before ELSE in a piece that holds an IF cuts nothing), then, in a T-SQL script, joins the pieces
// of each batch that need each other (variables, GOTO and labels, RETURN and THROW), reading each
// piece's tokens anew.
// The pieces of the first pass over each batch, their separators and the GO lines give back the text;
// no cut falls inside a literal, a comment, a block or a routine's body; every batch runs as often as
// its GO line says.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "automation/text.h"

#include "automation/text.h"
#include "script/statement_cutter.h"

namespace {

using rss::Text;
using rss::TextView;

// Aborts in every build on a failed condition, which the fuzzing engine reports as a crash with
// the input that caused it.
void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Semicolons are the only punctuation with a kind of their own, as they are what the cutting rules
// split on; any other such character is a one-unit kSymbol.
enum class Kind { kSpace, kLineBreak, kLineComment, kBlockComment, kQuoted, kWord, kSemicolon, kSymbol };

// A half-open range [start, end) of code units; each token is non-empty and consecutive tokens
// cover the text with no gap or overlap.
struct Token {
    Kind kind;
    std::size_t start;
    std::size_t end;
};

bool IsSpaceCharacter(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v';
}

// Every unit from 0x80 up counts as a word character, so any non-ASCII unit, a surrogate included,
// joins the word around it.
bool IsWordCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'@' || c == u'#' || c == u'$' || c >= 0x80;
}

// One character at a time, with the state spelled out.
std::vector<Token> Tokens(TextView text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : char16_t{0}; };
    while (i < text.size()) {
        const std::size_t start = i;
        const char16_t c = text[i];
        Kind kind = Kind::kSymbol;
        if (IsSpaceCharacter(c)) {
            kind = Kind::kSpace;
            while (i < text.size() && IsSpaceCharacter(text[i])) {
                ++i;
            }
        } else if (c == u'\r' || c == u'\n') {
            kind = Kind::kLineBreak;
            ++i;
        } else if (c == u'-' && at(i + 1) == u'-') {
            // The comment stops before its line break, which stays a separate token; that lets a
            // GO line end in a comment.
            kind = Kind::kLineComment;
            while (i < text.size() && text[i] != u'\r' && text[i] != u'\n') {
                ++i;
            }
        } else if (c == u'/' && at(i + 1) == u'*') {
            kind = Kind::kBlockComment;
            std::size_t depth = 0;
            do {
                if (at(i) == u'/' && at(i + 1) == u'*') {
                    ++depth;
                    i += 2;
                } else if (at(i) == u'*' && at(i + 1) == u'/') {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            } while (depth > 0 && i < text.size());
        } else if (c == u'\'' || c == u'"' || c == u'[') {
            kind = Kind::kQuoted;
            // Quotes and brackets make literals closed by the same character, or ']' for '['; a
            // doubled closer, as in 'it''s', stays inside, and an unclosed literal runs to the
            // end.
            const char16_t close = c == u'[' ? u']' : c;
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    break;
                }
                if (text[i] == close && at(i + 1) == close && i + 1 < text.size()) {
                    i += 2;
                } else if (text[i] == close) {
                    ++i;
                    break;
                } else {
                    ++i;
                }
            }
        } else if (IsWordCharacter(c)) {
            kind = Kind::kWord;
            while (i < text.size() && IsWordCharacter(text[i])) {
                ++i;
            }
        } else {
            kind = c == u';' ? Kind::kSemicolon : Kind::kSymbol;
            ++i;
        }
        tokens.push_back({kind, start, std::min(i, text.size())});
    }
    return tokens;
}

// Compares a word token with an upper-case ASCII keyword, folding only a to z; the lengths must
// match, so GOTO is never GO.
bool Is(TextView text, const Token& token, std::string_view keyword) {
    if (token.kind != Kind::kWord || token.end - token.start != keyword.size()) {
        return false;
    }
    for (std::size_t k = 0; k < keyword.size(); ++k) {
        const char16_t c = text[token.start + k];
        const char16_t upper = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
        if (upper != static_cast<unsigned char>(keyword[k])) {
            return false;
        }
    }
    return true;
}

bool IsAnyOf(TextView text, const Token& token, std::initializer_list<std::string_view> keywords) {
    return std::any_of(keywords.begin(), keywords.end(),
                       [&](std::string_view k) { return Is(text, token, k); });
}

// first_token is the line's first token, leading blanks included, so the batch before ends where
// the line starts; count is 1 unless a number follows GO.
struct GoLine {
    std::size_t first_token;
    std::size_t end_token;  // the line break's token, or the end
    std::uint32_t count;
};

// The GO line of the tokens from `t` (the first of a line), if they make one.
std::optional<GoLine> GoLineAt(TextView text, const std::vector<Token>& tokens, std::size_t t) {
    // Accepts optional spaces or tabs, GO, optional blanks and a decimal count, optional blanks,
    // an optional line comment, then a line break or the text's end: '  go 3 -- x' gives count 3,
    // while 'GO;', 'GO x' or a \f before GO give none.
    std::size_t k = t;
    // Past the last token the kind reads as a line break, so GO on the text's last line needs no
    // break after it.
    const auto kind_at = [&](std::size_t n) { return n < tokens.size() ? tokens[n].kind : Kind::kLineBreak; };
    const auto blanks_only = [&](std::size_t n) {
        for (std::size_t p = tokens[n].start; p < tokens[n].end; ++p) {
            if (text[p] != u' ' && text[p] != u'\t') {
                return false;
            }
        }
        return true;
    };
    if (kind_at(k) == Kind::kSpace) {
        if (!blanks_only(k)) {
            return std::nullopt;
        }
        ++k;
    }
    if (k >= tokens.size() || !Is(text, tokens[k], "GO")) {
        return std::nullopt;
    }
    ++k;
    std::uint64_t count = 1;
    if (kind_at(k) == Kind::kSpace) {
        if (!blanks_only(k)) {
            return std::nullopt;
        }
        ++k;
        if (kind_at(k) == Kind::kWord) {
            count = 0;
            for (std::size_t p = tokens[k].start; p < tokens[k].end; ++p) {
                if (text[p] < u'0' || text[p] > u'9') {
                    return std::nullopt;
                }
                // Clamping at 2^40 while the digits add up keeps a long digit run from
                // overflowing; 0 or anything above 0x7FFFFFFF then makes the line no GO line.
                count = std::min<std::uint64_t>(count * 10 + (text[p] - u'0'), 1ULL << 40);
            }
            if (count == 0 || count > 0x7FFFFFFF) {
                return std::nullopt;
            }
            ++k;
            if (kind_at(k) == Kind::kSpace) {
                if (!blanks_only(k)) {
                    return std::nullopt;
                }
                ++k;
            }
        }
    }
    if (kind_at(k) == Kind::kLineComment) {
        ++k;
    }
    if (kind_at(k) != Kind::kLineBreak) {
        return std::nullopt;
    }
    return GoLine{t, k, static_cast<std::uint32_t>(count)};
}

// [start, end) is a piece's text and [end, separator_end) what follows it: a ';', nothing when a
// MERGE keeps its ';', or the GO line after a batch's last piece.
struct Expected {
    std::size_t start;
    std::size_t end;
    std::size_t separator_end;
    // Whether the piece begins a routine.
    bool routine = false;
};

// A BEGIN followed by one of these words opens a block; a BEGIN followed by any other word, such
// as TRANSACTION, leaves the depth as it is.
constexpr std::initializer_list<std::string_view> kBlockOpeners = {
    "TRY",     "CATCH",      "ATOMIC",  "ADD",      "ALTER",     "BACKUP",   "BEGIN",   "BREAK",
    "BULK",    "CHECKPOINT", "CLOSE",   "COMMIT",   "CONTINUE",  "CREATE",   "DBCC",    "DEALLOCATE",
    "DECLARE", "DELETE",     "DENY",    "DISABLE",  "DROP",      "ENABLE",   "END",     "EXEC",
    "EXECUTE", "FETCH",      "GET",     "GOTO",     "GRANT",     "IF",       "INSERT",  "KILL",
    "MERGE",   "MOVE",       "OPEN",    "PRINT",    "RAISERROR", "READTEXT", "RECEIVE", "RECONFIGURE",
    "REPLACE", "RESTORE",    "RETURN",  "REVERT",   "REVOKE",    "ROLLBACK", "SAVE",    "SELECT",
    "SEND",    "SET",        "SETUSER", "SHUTDOWN", "THROW",     "TRUNCATE", "UPDATE",  "UPDATETEXT",
    "USE",     "VALUES",     "WAITFOR", "WHILE",    "WITH",      "WRITETEXT"};

bool Insignificant(Kind kind) {
    return kind == Kind::kSpace || kind == Kind::kLineBreak || kind == Kind::kLineComment ||
           kind == Kind::kBlockComment;
}

// The pieces of one batch, tokens [first, last), which ends at `end` in the text.
void CutBatch(TextView text,
              const std::vector<Token>& tokens,
              std::size_t first,
              std::size_t last,
              std::size_t end,
              bool script_has_go,
              std::vector<Expected>& pieces) {
    // Looks beyond the batch, to the text's end, and gives null when the next significant token is
    // not a word, such as a ';' or '('.
    const auto next_word = [&](std::size_t t) -> const Token* {
        for (std::size_t n = t + 1; n < tokens.size(); ++n) {
            if (!Insignificant(tokens[n].kind)) {
                return tokens[n].kind == Kind::kWord ? &tokens[n] : nullptr;
            }
        }
        return nullptr;
    };
    const auto next_is = [&](std::size_t t, std::initializer_list<std::string_view> keywords) {
        const Token* word = next_word(t);
        return word != nullptr && IsAnyOf(text, *word, keywords);
    };
    const auto index_of = [&](const Token* token) { return static_cast<std::size_t>(token - tokens.data()); };
    const auto next_is_semicolon = [&](std::size_t t) {
        for (std::size_t n = t + 1; n < tokens.size(); ++n) {
            if (!Insignificant(tokens[n].kind)) {
                return tokens[n].kind == Kind::kSemicolon;
            }
        }
        return false;
    };
    const auto previous_significant = [&](std::size_t t) -> std::optional<std::size_t> {
        for (std::size_t n = t; n > first; --n) {
            if (!Insignificant(tokens[n - 1].kind)) {
                return n - 1;
            }
        }
        return std::nullopt;
    };
    // A word straight after a '.' is part of a qualified name, as in t.END or x.BEGIN, and starts
    // or ends nothing.
    const auto is_qualified = [&](std::size_t t) {
        return t > 0 && tokens[t - 1].kind == Kind::kSymbol && tokens[t - 1].end == tokens[t].start &&
               text[tokens[t - 1].start] == u'.';
    };
    // GENERATED ALWAYS AS ROW (TRANSACTION_ID, SEQUENCE_NUMBER) right before the END at `t`.
    const auto ends_generated_column = [&](std::size_t t) {
        // Checked backwards from the END: ROW, TRANSACTION_ID or SEQUENCE_NUMBER, then AS, ALWAYS,
        // GENERATED, so in 'GENERATED ALWAYS AS ROW END' the END ends a column definition, not a
        // block.
        const std::initializer_list<std::string_view> words[] = {
            {"ROW", "TRANSACTION_ID", "SEQUENCE_NUMBER"}, {"AS"}, {"ALWAYS"}, {"GENERATED"}};
        std::size_t n = t;
        for (const auto& expected : words) {
            const std::optional<std::size_t> previous = previous_significant(n);
            if (!previous || !IsAnyOf(text, tokens[*previous], expected)) {
                return false;
            }
            n = *previous;
        }
        return !is_qualified(n);
    };
    // Whether the T-SQL routine whose kind is the token `kind` has a body of one BEGIN ... END block, or
    // is no T-SQL routine: no AS ends its header before a ";", BEGIN or the end.
    const auto body_is_one_block = [&](std::size_t kind) {
        // Walks the header after the routine's kind, skipping everything in parentheses, and
        // answers true at a top-level ';', a BEGIN before any AS, or the end of the text.
        std::size_t parentheses = 0;
        const Token* previous = nullptr;
        std::size_t n = kind + 1;
        for (;; ++n) {
            if (n >= tokens.size()) {
                return true;
            }
            const Token& token = tokens[n];
            if (Insignificant(token.kind)) {
                continue;
            }
            if (token.kind == Kind::kSemicolon && parentheses == 0) {
                return true;
            }
            if (token.kind != Kind::kWord) {
                if (token.kind == Kind::kSymbol && text[token.start] == u'(') {
                    ++parentheses;
                } else if (token.kind == Kind::kSymbol && text[token.start] == u')' && parentheses > 0) {
                    --parentheses;
                }
                previous = nullptr;
                continue;
            }
            if (parentheses > 0) {
                continue;
            }
            if (Is(text, token, "BEGIN")) {
                return true;
            }
            // An AS right after a @parameter (its type, as in @p AS int) or after EXEC or EXECUTE
            // belongs to the header, not its end.
            const bool header_as = previous != nullptr && (text[previous->start] == u'@' ||
                                                           IsAnyOf(text, *previous, {"EXECUTE", "EXEC"}));
            if (Is(text, token, "AS") && !header_as) {
                break;
            }
            previous = &token;
        }
        // After the header's AS the body is one block only when the next word is a BEGIN that
        // opens a block by the main loop's test: 'AS BEGIN SELECT 1 END' passes, 'AS SELECT 1'
        // does not.
        const Token* body = next_word(n);
        if (body == nullptr || !Is(text, *body, "BEGIN")) {
            return false;
        }
        return next_is(index_of(body), kBlockOpeners) || next_is_semicolon(index_of(body));
    };
    // A MERGE statement, or common table expressions before one, from the piece's first code on.
    const auto is_merge = [&](std::size_t code, std::size_t semicolon) {
        // The first top-level verb after WITH decides; verbs in parentheses belong to the common
        // table expressions, so 'WITH c AS (SELECT 1 x) MERGE t ...' is a MERGE.
        if (Is(text, tokens[code], "MERGE")) {
            return true;
        }
        if (!Is(text, tokens[code], "WITH")) {
            return false;
        }
        std::size_t parentheses = 0;
        for (std::size_t n = code + 1; n < semicolon; ++n) {
            const Token& token = tokens[n];
            if (token.kind == Kind::kSymbol && text[token.start] == u'(') {
                ++parentheses;
            } else if (token.kind == Kind::kSymbol && text[token.start] == u')') {
                parentheses = parentheses > 0 ? parentheses - 1 : 0;
            } else if (parentheses == 0 &&
                       IsAnyOf(text, token, {"SELECT", "INSERT", "UPDATE", "DELETE", "MERGE"})) {
                return Is(text, token, "MERGE");
            }
        }
        return false;
    };
    // With no tokens in the batch the piece starts at `end`, giving one empty piece.
    std::size_t piece_start = first < tokens.size() ? tokens[first].start : end;
    std::size_t depth = 0;
    bool has_code = false;
    std::size_t first_code = 0;
    // in_routine stops all cutting for the rest of the batch; routine marks the current piece, and
    // holds_if whether it has met an IF.
    bool in_routine = false;
    bool routine = false;
    bool holds_if = false;
    for (std::size_t t = first; t < last; ++t) {
        const Token& token = tokens[t];
        if (in_routine) {
            continue;
        }
        // A top-level ';' cuts unless the piece holds an IF and ELSE follows: 'IF @a = 1 PRINT 1;
        // ELSE PRINT 2;' stays one piece up to the second ';'.
        if (token.kind == Kind::kSemicolon && depth == 0 && !(holds_if && next_is(t, {"ELSE"}))) {
            const bool merge = has_code && is_merge(first_code, t);
            // A MERGE ends past its ';', leaving an empty separator; any other piece ends before
            // the ';', which becomes its separator.
            pieces.push_back({piece_start, merge ? token.end : token.start, token.end, routine});
            piece_start = token.end;
            has_code = false;
            routine = false;
            holds_if = false;
            continue;
        }
        const bool qualified = is_qualified(t);
        if (token.kind == Kind::kWord && !qualified) {
            if (Is(text, token, "END")) {
                // END lowers the depth unless it is END CONVERSATION or ends a generated column,
                // and never below zero, so a stray END changes nothing.
                if (depth > 0 && !next_is(t, {"CONVERSATION"}) && !ends_generated_column(t)) {
                    --depth;
                }
            } else if (Is(text, token, "CASE")) {
                // CASE counts like a block so that its END does not close an enclosing BEGIN
                // early.
                ++depth;
            } else if (Is(text, token, "BEGIN")) {
                // BEGIN followed by ';' opens a block only after code in the same piece or in a
                // script with GO lines; at a piece's start without GO lines, its ';' cuts as
                // usual.
                if (next_is_semicolon(t) && (has_code || script_has_go)) {
                    ++depth;
                } else if (next_is(t, kBlockOpeners)) {
                    ++depth;
                }
            } else if (!has_code && IsAnyOf(text, token, {"CREATE", "ALTER"})) {
                // CREATE OR ALTER reads its kind after ALTER; any other word after OR, as in
                // CREATE OR REPLACE, gives no kind and so no routine.
                const Token* kind = next_word(t);
                if (kind != nullptr && Is(text, token, "CREATE") && Is(text, *kind, "OR")) {
                    const Token* alter = next_word(index_of(kind));
                    kind =
                        alter != nullptr && Is(text, *alter, "ALTER") ? next_word(index_of(alter)) : nullptr;
                }
                routine =
                    kind != nullptr && IsAnyOf(text, *kind, {"PROCEDURE", "PROC", "FUNCTION", "TRIGGER"});
                // With GO lines, or a body that is not one block, the routine takes the rest of
                // the batch; a one-block body without GO lines is cut by depth like any statement.
                in_routine = routine && (script_has_go || !body_is_one_block(index_of(kind)));
            } else if (Is(text, token, "IF")) {
                holds_if = true;
            }
        }
        if (!has_code && !Insignificant(token.kind)) {
            has_code = true;
            first_code = t;
        }
    }
    // The text after the last cut is always a piece, so a batch ending in ';' or holding nothing
    // still ends with an empty one.
    pieces.push_back({piece_start, end, end, routine});
}

// What a piece declares, uses, labels, jumps to and whether it ends its batch, read from its own
// tokens; names upper-cased.
struct Facts {
    std::vector<Text> declared;
    std::vector<Text> used;
    std::vector<Text> labels;
    std::vector<Text> gotos;
    // ends_batch is set by a RETURN, or by a THROW with no BEGIN TRY open before it in the piece.
    bool ends_batch = false;
};

Text UpperName(TextView text, const Token& token) {
    Text name(text.substr(token.start, token.end - token.start));
    for (char16_t& c : name) {
        c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    }
    return name;
}

Facts FactsOf(TextView text) {
    const std::vector<Token> tokens = Tokens(text);
    Facts facts;
    const auto next_word = [&](std::size_t t) -> const Token* {
        for (std::size_t n = t + 1; n < tokens.size(); ++n) {
            if (!Insignificant(tokens[n].kind)) {
                return tokens[n].kind == Kind::kWord ? &tokens[n] : nullptr;
            }
        }
        return nullptr;
    };
    const auto index_of = [&](const Token* token) { return static_cast<std::size_t>(token - tokens.data()); };
    // A variable is @ and at least one more unit that is not @, so @@ROWCOUNT and a lone @ are not
    // variables.
    const auto is_variable = [&](const Token* token) {
        return token != nullptr && token->end - token->start > 1 && text[token->start] == u'@' &&
               text[token->start + 1] != u'@';
    };
    const auto is_qualified = [&](std::size_t t) {
        return t > 0 && tokens[t - 1].kind == Kind::kSymbol && tokens[t - 1].end == tokens[t].start &&
               text[tokens[t - 1].start] == u'.';
    };
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : char16_t{0}; };
    std::size_t try_blocks = 0;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const Token& token = tokens[t];
        if (token.kind != Kind::kWord) {
            continue;
        }
        // Every variable token counts as used, the declared ones too; JoinBatch then ignores names
        // the same piece declares.
        if (is_variable(&token)) {
            facts.used.push_back(UpperName(text, token));
            continue;
        }
        if (is_qualified(t)) {
            continue;
        }
        const Token* next = next_word(t);
        if (Is(text, token, "DECLARE")) {
            // The list's names: the first, and each after a "," outside parentheses and CASE, until a
            // ";" or the next statement.
            const Token* name = next;
            // For 'DECLARE @a int = (1, 2), @b int; SET @c = 1' the names are @A and @B: the ','
            // in parentheses is passed over and the ';' ends the list.
            while (is_variable(name)) {
                facts.declared.push_back(UpperName(text, *name));
                const Token* following = nullptr;
                std::size_t nesting = 0;
                for (std::size_t n = index_of(name) + 1; n < tokens.size() && following == nullptr; ++n) {
                    const Token& item = tokens[n];
                    if (item.kind == Kind::kSemicolon) {
                        break;
                    }
                    if (item.kind == Kind::kWord) {
                        if (Is(text, item, "CASE")) {
                            ++nesting;
                        } else if (nesting > 0 && Is(text, item, "END")) {
                            --nesting;
                        } else if (nesting == 0 && !is_qualified(n) &&
                                   IsAnyOf(text, item,
                                           {"ALTER",    "BEGIN",  "BREAK",      "CLOSE",   "COMMIT",
                                            "CONTINUE", "CREATE", "DEALLOCATE", "DECLARE", "DELETE",
                                            "DROP",     "END",    "EXEC",       "EXECUTE", "FETCH",
                                            "GOTO",     "GRANT",  "IF",         "INSERT",  "MERGE",
                                            "OPEN",     "PRINT",  "RAISERROR",  "RETURN",  "ROLLBACK",
                                            "SAVE",     "SELECT", "SET",        "THROW",   "TRUNCATE",
                                            "UPDATE",   "USE",    "WAITFOR",    "WHILE",   "WITH"})) {
                            // A statement word at the top level ends the list, so 'DECLARE @a int
                            // SELECT @b' declares only @A.
                            break;
                        }
                    } else if (item.kind == Kind::kSymbol && text[item.start] == u'(') {
                        ++nesting;
                    } else if (item.kind == Kind::kSymbol && text[item.start] == u')' && nesting > 0) {
                        --nesting;
                    } else if (item.kind == Kind::kSymbol && text[item.start] == u',' && nesting == 0) {
                        // The word after the ',' is the next name; if it is no variable the outer
                        // loop ends.
                        following = next_word(n);
                        if (following == nullptr) {
                            break;
                        }
                    }
                }
                name = following;
            }
        } else if (Is(text, token, "GOTO")) {
            if (next != nullptr) {
                facts.gotos.push_back(UpperName(text, *next));
            }
        } else if (Is(text, token, "RETURN")) {
            facts.ends_batch = true;
        } else if (Is(text, token, "THROW")) {
            // A THROW inside an open TRY block passes control to its CATCH, so only one outside
            // every TRY ends the batch.
            facts.ends_batch = facts.ends_batch || try_blocks == 0;
        } else if (Is(text, token, "BEGIN") && next != nullptr && Is(text, *next, "TRY")) {
            ++try_blocks;
        } else if (Is(text, token, "END") && next != nullptr && Is(text, *next, "TRY")) {
            try_blocks = try_blocks > 0 ? try_blocks - 1 : 0;
        } else if (at(token.end) == u':' && at(token.end + 1) != u':' &&
                   (token.start == 0 || text[token.start - 1] != u':') &&
                   !(text[token.start] >= u'0' && text[token.start] <= u'9') && text[token.start] != u'#' &&
                   text[token.start] != u'@') {
            facts.labels.push_back(UpperName(text, token));
        }
    }
    return facts;
}

bool Holds(const std::vector<Text>& names, const Text& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The pieces of one batch joined where they need each other: each piece marks whether it runs on into
// the next.
std::vector<Expected> JoinBatch(const std::vector<Expected>& pieces, const std::vector<Facts>& facts) {
    const std::size_t count = pieces.size();
    // runs_on[k] means piece k runs on into piece k + 1; joining two pieces marks every piece
    // between them, routines included.
    std::vector<bool> runs_on(count, false);
    const auto join = [&](std::size_t a, std::size_t b) {
        for (std::size_t k = std::min(a, b); k < std::max(a, b); ++k) {
            runs_on[k] = true;
        }
    };
    for (std::size_t j = 0; j < count; ++j) {
        // A routine piece starts no join, and below it is never chosen as the declaring or
        // labelled piece.
        if (pieces[j].routine) {
            continue;
        }
        for (const Text& name : facts[j].used) {
            if (Holds(facts[j].declared, name)) {
                continue;
            }
            // A used name the piece does not declare joins it with the nearest earlier piece that
            // does: with 'DECLARE @x int', 'SET @x = 1', 'PRINT @x', the third joins the first and
            // all three become one.
            for (std::size_t i = j; i-- > 0;) {
                if (!pieces[i].routine && Holds(facts[i].declared, name)) {
                    join(i, j);
                    break;
                }
            }
        }
        for (const Text& label : facts[j].gotos) {
            // A GOTO joins with the first piece holding its label, before or after it.
            for (std::size_t i = 0; i < count; ++i) {
                if (!pieces[i].routine && Holds(facts[i].labels, label)) {
                    join(i, j);
                    break;
                }
            }
        }
        if (facts[j].ends_batch) {
            // A RETURN, or a THROW outside any TRY, joins its piece with every piece after it in
            // the batch.
            join(j, count - 1);
        }
    }
    std::vector<Expected> joined;
    // A joined piece keeps the first piece's start and routine flag and takes the last one's end
    // and separator.
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0 && runs_on[k - 1]) {
            joined.back().end = pieces[k].end;
            joined.back().separator_end = pieces[k].separator_end;
        } else {
            joined.push_back(pieces[k]);
        }
    }
    return joined;
}

// The expected pieces in the order of execution, at most `limit` of them.
std::vector<Expected> ReferencePieces(TextView text, std::size_t limit) {
    std::vector<Expected> run;
    if (text.empty()) {
        return run;
    }
    const std::vector<Token> tokens = Tokens(text);
    std::vector<GoLine> go_lines;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        // GO lines are looked for only at the text's first token and right after a line break.
        if (t == 0 || tokens[t - 1].kind == Kind::kLineBreak) {
            if (const std::optional<GoLine> go = GoLineAt(text, tokens, t)) {
                go_lines.push_back(*go);
            }
        }
    }
    std::vector<std::vector<Expected>> batches;
    std::vector<std::vector<Facts>> facts;
    // A script with GO lines or a declared variable is T-SQL.
    bool t_sql = !go_lines.empty();
    std::size_t first = 0;
    for (std::size_t g = 0; g <= go_lines.size(); ++g) {
        const bool last_batch = g == go_lines.size();
        const std::size_t last = last_batch ? tokens.size() : go_lines[g].first_token;
        // A batch ends where its GO line's first token starts, leading blanks included, so the
        // line break before the GO stays in the batch.
        const std::size_t end = last_batch ? text.size() : tokens[last].start;
        std::vector<Expected>& batch = batches.emplace_back();
        CutBatch(text, tokens, first, last, end, !go_lines.empty(), batch);
        if (!last_batch) {
            // The last piece's separator runs through the GO line up to its line break, where the
            // next batch starts: in 'SELECT 1\nGO 2\nSELECT 2' batch one is 0 to 9, separator 9 to
            // 13, batch two from 13.
            const std::size_t go_end =
                go_lines[g].end_token < tokens.size() ? tokens[go_lines[g].end_token].start : text.size();
            batch.back().separator_end = go_end;
            first = go_lines[g].end_token;
        }
        std::vector<Facts>& batch_facts = facts.emplace_back();
        for (const Expected& piece : batch) {
            batch_facts.push_back(FactsOf(text.substr(piece.start, piece.end - piece.start)));
            // One declared variable anywhere makes the whole script T-SQL, earlier batches
            // included, which is why joining waits for a second loop over the batches.
            t_sql = t_sql || !batch_facts.back().declared.empty();
        }
    }
    for (std::size_t g = 0; g <= go_lines.size(); ++g) {
        const std::vector<Expected> batch = t_sql ? JoinBatch(batches[g], facts[g]) : batches[g];
        // Each batch runs as often as its GO line's count, the last batch once; in the example
        // above the run is batch one, batch one again, then batch two.
        const std::uint32_t count = g == go_lines.size() ? 1 : go_lines[g].count;
        for (std::uint32_t n = 0; n < count; ++n) {
            for (const Expected& piece : batch) {
                // The run stops at `limit` pieces, matching the cap the fuzz entry puts on the
                // cutter.
                if (run.size() == limit) {
                    return run;
                }
                run.push_back(piece);
            }
        }
    }
    return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One code unit per byte keeps the quote, bracket and comment characters frequent; a byte pair
    // marked by a leading 0xFF gives any other unit.
    Text text;
    for (std::size_t i = 0; i < size; ++i) {
        // 0xFF with two more bytes after it gives the unit high byte first, so FF 20 28 gives
        // 0x2028; a 0xFF among the last two bytes stays a single unit.
        if (data[i] == 0xFF && i + 2 < size) {
            text += static_cast<char16_t>(data[i + 1] << 8 | data[i + 2]);
            i += 2;
        } else {
            text += static_cast<char16_t>(data[i]);
        }
    }
    // The cap keeps large GO counts, up to 0x7FFFFFFF repeats, from making either side run without
    // bound.
    constexpr std::size_t kLimit = 1000;
    rss::StatementCutter cutter(text);
    std::vector<rss::Piece> pieces;
    while (pieces.size() < kLimit) {
        const std::optional<rss::Piece> piece = cutter.Next();
        if (!piece) {
            break;
        }
        pieces.push_back(*piece);
    }
    const std::vector<Expected> expected = ReferencePieces(text, kLimit);
    Check(pieces.size() == expected.size());
    Text reassembled;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Offsets are pointer differences from `text`, so pieces are compared by where they lie in
        // the text, not only by content.
        const auto start = static_cast<std::size_t>(pieces[i].text.data() - text.data());
        const auto separator = static_cast<std::size_t>(pieces[i].separator.data() - text.data());
        Check(start == expected[i].start);
        Check(start + pieces[i].text.size() == expected[i].end);
        // Only a non-empty separator needs to begin where the piece ends.
        Check(pieces[i].separator.empty() || separator == expected[i].end);
        Check(expected[i].end + pieces[i].separator.size() == expected[i].separator_end);
        // The first pass over every batch, with its separators, gives back the text.
        if (start == reassembled.size()) {
            reassembled += pieces[i].text;
            reassembled += pieces[i].separator;
        }
    }
    // At the cap the rebuilt text may be partial, so it is compared only when the run ended on its
    // own.
    Check(pieces.size() == kLimit || reassembled == text);
    return 0;
}
