/*
 * Each helper starts at an index into a whole TextView and returns where its construct ends, or
 * the text's size when the construct is never closed. SkipLiteralOrComment picks a skipper from
 * the opening character. NextCode and NextWord use it to step past space and comments. MatchGoLine
 * uses the blank and line-comment skippers to recognise a batch separator line.
 */
#include "script/sql_lexer.h"

namespace rss::sql {

namespace {

// Index just past the quoted part that opened before `i`, whose closing character is `close`; a
// doubled closing character stands for itself and does not close.
std::size_t SkipQuoted(TextView text, std::size_t i, char16_t close) {
    while (i < text.size()) {
        if (text[i] == close) {
            if (i + 1 < text.size() && text[i + 1] == close) {
                // For 'it''s' the doubled quote is stepped over as a pair, so scanning goes on
                // inside the literal.
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // Never closed: the quoted part runs to the end of the text.
    return i;
}

std::size_t SkipLineComment(TextView text, std::size_t i) {
    while (i < text.size() && !IsLineBreak(text[i])) {
        ++i;
    }
    return i;
}

// `i` is just past the opening "/*"; block comments nest.
std::size_t SkipBlockComment(TextView text, std::size_t i) {
    std::size_t depth = 1;
    while (i < text.size()) {
        if (text[i] == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            ++depth;
            i += 2;
        } else if (text[i] == u'*' && i + 1 < text.size() && text[i + 1] == u'/') {
            i += 2;
            if (--depth == 0) {
                return i;
            }
        } else {
            ++i;
        }
    }
    return i;
}

bool PairAt(TextView text, std::size_t i, char16_t second) {
    return i + 1 < text.size() && text[i + 1] == second;
}

std::size_t SkipBlanks(TextView text, std::size_t i) {
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    return i;
}

}  // namespace

std::size_t SkipLiteralOrComment(TextView text, std::size_t i) {
    switch (text[i]) {
        case u'\'':
            return SkipQuoted(text, i + 1, u'\'');
        case u'"':
            return SkipQuoted(text, i + 1, u'"');
        case u'[':
            return SkipQuoted(text, i + 1, u']');
        case u'-':
            // A lone "-" or "/" is an operator, not a comment, so `i` comes back unchanged.
            return PairAt(text, i, u'-') ? SkipLineComment(text, i + 2) : i;
        case u'/':
            return PairAt(text, i, u'*') ? SkipBlockComment(text, i + 2) : i;
        default:
            return i;
    }
}

std::size_t NextCode(TextView text, std::size_t i) {
    while (i < text.size()) {
        if (IsSpace(text[i])) {
            ++i;
            continue;
        }
        const bool opens_comment =
            (text[i] == u'-' && PairAt(text, i, u'-')) || (text[i] == u'/' && PairAt(text, i, u'*'));
        // Literals are not skipped here: a quote is code, so NextCode stops at it.
        if (!opens_comment) {
            break;
        }
        i = SkipLiteralOrComment(text, i);
    }
    return i;
}

TextView NextWord(TextView text, std::size_t i) {
    i = NextCode(text, i);
    if (i == text.size() || !IsWordCharacter(text[i])) {
        return {};
    }
    return text.substr(i, WordEnd(text, i) - i);
}

std::optional<GoLine> MatchGoLine(TextView text, std::size_t line_start) {
    std::size_t reached = 0;
    return MatchGoLine(text, line_start, reached);
}

std::optional<GoLine> MatchGoLine(TextView text, std::size_t line_start, std::size_t& reached) {
    std::size_t i = SkipBlanks(text, line_start);
    // Each return below leaves `reached` where the answer was decided, so a caller holding only
    // part of a text can tell whether more characters could change it.
    reached = i + 1;
    // The bound is checked here: a view of the two characters spares substr's second check.
    if (i + 2 > text.size() || !EqualsIgnoringAsciiCase(TextView(text.data() + i, 2), u"GO")) {
        return std::nullopt;
    }
    i += 2;
    reached = i;
    // GOTO or GO5 is a word that only begins with GO, not a GO line.
    if (i < text.size() && IsWordCharacter(text[i])) {
        return std::nullopt;
    }
    std::uint32_t count = 1;
    const std::size_t count_start = SkipBlanks(text, i);
    reached = count_start;
    // A count needs at least one blank between it and GO.
    if (count_start > i && count_start < text.size() && text[count_start] >= u'0' &&
        text[count_start] <= u'9') {
        constexpr std::uint32_t kLargestCount = 0x7FFFFFFF;
        std::uint64_t value = 0;
        i = count_start;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            value = value * 10 + (text[i] - u'0');
            // Checked after each digit, so the 64-bit value cannot wrap; "GO 2147483648" is
            // refused at its last digit.
            if (value > kLargestCount) {
                reached = i;
                return std::nullopt;
            }
            ++i;
        }
        reached = i;
        // "GO 0" and "GO 5x" are not GO lines.
        if (value == 0 || (i < text.size() && IsWordCharacter(text[i]))) {
            return std::nullopt;
        }
        count = static_cast<std::uint32_t>(value);
    }
    i = SkipBlanks(text, i);
    if (i < text.size() && text[i] == u'-' && PairAt(text, i, u'-')) {
        i = SkipLiteralOrComment(text, i);
    }
    reached = i;
    if (i < text.size() && !IsLineBreak(text[i])) {
        return std::nullopt;
    }
    // `end` is where the line break begins, not past it.
    return GoLine{i, count};
}

}  // namespace rss::sql
