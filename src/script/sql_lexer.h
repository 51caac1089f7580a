#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "automation/text.h"

// The little of T-SQL's and SQLite's lexical rules that cutting a script needs: what a literal, a
// quoted or bracketed name and a comment span, what a word is, and what a GO line is. Positions are
// indexes into the text; a part left open runs to the end of the text.
namespace rss::sql {

// What a character can begin, for a scanner that looks at every character once.
enum class CharacterKind : std::uint8_t {
    kOther,
    kWord,       // letters, digits, "_", "@", "#", "$" and every character beyond ASCII
    kBlank,      // space, tab
    kSpace,      // form feed, vertical tab
    kLineBreak,  // CR, LF
    kSemicolon,
    kOpening,  // what may open a literal, a quoted or bracketed name or a comment: ' " [ - /
};

namespace detail {
inline constexpr auto kAsciiKinds = [] {
    std::array<CharacterKind, 128> kinds{};
    for (char16_t c = 0; c < 128; ++c) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (letter || digit || c == u'_' || c == u'@' || c == u'#' || c == u'$') {
            kinds[c] = CharacterKind::kWord;
        }
    }
    kinds[u' '] = kinds[u'\t'] = CharacterKind::kBlank;
    kinds[u'\f'] = kinds[u'\v'] = CharacterKind::kSpace;
    kinds[u'\r'] = kinds[u'\n'] = CharacterKind::kLineBreak;
    kinds[u';'] = CharacterKind::kSemicolon;
    kinds[u'\''] = kinds[u'"'] = kinds[u'['] = kinds[u'-'] = kinds[u'/'] = CharacterKind::kOpening;
    return kinds;
}();

// The ASCII characters where a cutter has something to decide: a ";", a line break (a GO line may
// follow), what opens a literal, a quoted or bracketed name or a comment, and the first letters of the
// keywords that open, close or begin something (BEGIN, CASE, END, ALTER, CREATE, GENERATED) and of IF,
// whose ELSE may follow a ";". Anything else, most of a script, it may pass by.
inline constexpr auto kNotable = [] {
    std::array<bool, 128> notable{};
    for (const char16_t c : u";\r\n'\"[-/abcegiABCEGI") {
        notable[c] = c != 0;
    }
    return notable;
}();
}  // namespace detail

constexpr CharacterKind KindOf(char16_t c) {
    return c < 128 ? detail::kAsciiKinds[c] : CharacterKind::kWord;
}

inline bool IsNotable(char16_t c) {
    return c < 128 && detail::kNotable[c];
}

inline bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

inline bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

inline bool IsSpace(char16_t c) {
    const CharacterKind kind = KindOf(c);
    return kind == CharacterKind::kBlank || kind == CharacterKind::kSpace ||
           kind == CharacterKind::kLineBreak;
}

// So that BEGIN_DATE, @end and #case are one word each.
inline bool IsWordCharacter(char16_t c) {
    return KindOf(c) == CharacterKind::kWord;
}

// If a literal ('...', "...") a bracketed name ([...]) or a comment (-- to the line's end, /* */
// nested) opens at `i`, the index just past it; otherwise `i`.
std::size_t SkipLiteralOrComment(TextView text, std::size_t i);

// The index just past the word that starts at `i`.
inline std::size_t WordEnd(TextView text, std::size_t i) {
    while (i < text.size() && IsWordCharacter(text[i])) {
        ++i;
    }
    return i;
}

// The index of the next code at or after `i`, past blanks, line breaks and comments; the text's size
// when none follows.
std::size_t NextCode(TextView text, std::size_t i);

// The next word at or after `i` past blanks, line breaks and comments; empty when something else
// comes first (a symbol, a literal, the end of the text).
TextView NextWord(TextView text, std::size_t i);

// A line that holds only GO (any case), blanks around it, an optional repeat count (a whole number
// from 1 to 2^31 - 1) and an optional trailing "--" comment. `end` is where the line's break begins,
// or the text's end.
struct GoLine {
    std::size_t end;
    std::uint32_t count;
};

// The GO line that starts at `line_start` (the text's start or just past a line break), if it is one.
std::optional<GoLine> MatchGoLine(TextView text, std::size_t line_start);
// The same, telling where the answer was decided: nothing after `reached` and the character after it
// was looked at.
std::optional<GoLine> MatchGoLine(TextView text, std::size_t line_start, std::size_t& reached);

}  // namespace rss::sql
