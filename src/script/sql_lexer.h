#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "automation/text.h"

// The little of T-SQL's and SQLite's lexical rules that cutting a script needs: what a literal, a
// quoted or bracketed name and a comment span, what a word is, and what a GO line is. Positions are
// indexes into the text; a part left open runs to the end of the text.
namespace rss::sql {

inline bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

inline bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

inline bool IsSpace(char16_t c) {
    return IsBlank(c) || IsLineBreak(c) || c == u'\f' || c == u'\v';
}

// Letters, digits, "_", "@", "#", "$" and every character beyond ASCII: what names and numbers are
// made of, so that BEGIN_DATE, @end and #case are one word each.
inline bool IsWordCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'@' || c == u'#' || c == u'$' || c >= 0x80;
}

// If a literal ('...', "...") a bracketed name ([...]) or a comment (-- to the line's end, /* */
// nested) opens at `i`, the index just past it; otherwise `i`.
std::size_t SkipLiteralOrComment(TextView text, std::size_t i);

// The index just past the word that starts at `i`.
std::size_t WordEnd(TextView text, std::size_t i);

// The next word at or after `i` past blanks, line breaks and comments; empty when something else
// comes first (a symbol, a literal, the end of the text).
TextView NextWord(TextView text, std::size_t i);

// ASCII letters compared without regard to case; `upper_keyword` is in capitals.
bool IsKeyword(TextView word, std::string_view upper_keyword);

// A line that holds only GO (any case), blanks around it, an optional repeat count (a whole number
// from 1 to 2^31 - 1) and an optional trailing "--" comment. `end` is where the line's break begins,
// or the text's end.
struct GoLine {
    std::size_t end;
    std::uint32_t count;
};

// The GO line that starts at `line_start` (the text's start or just past a line break), if it is one.
std::optional<GoLine> MatchGoLine(TextView text, std::size_t line_start);

}  // namespace rss::sql
