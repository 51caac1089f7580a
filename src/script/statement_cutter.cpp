#include "script/statement_splitter.h"

namespace rss {

namespace {

// Index just past the quoted part that opened before `i`, whose closing character is `close`; a
// doubled closing character stands for itself and does not close.
std::size_t SkipQuoted(TextView text, std::size_t i, char16_t close) {
    while (i < text.size()) {
        if (text[i] == close) {
            if (i + 1 < text.size() && text[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

std::size_t SkipLineComment(TextView text, std::size_t i) {
    while (i < text.size() && text[i] != u'\r' && text[i] != u'\n') {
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

}  // namespace

std::optional<TextView> StatementCutter::Next() {
    if (done_) {
        return std::nullopt;
    }
    const TextView text = text_;
    std::size_t i = start_;
    while (i < text.size()) {
        const char16_t c = text[i];
        const bool pair_follows = i + 1 < text.size();
        switch (c) {
            case u';': {
                const TextView piece = text.substr(start_, i - start_);
                start_ = i + 1;
                return piece;
            }
            case u'\'':
                i = SkipQuoted(text, i + 1, u'\'');
                break;
            case u'"':
                i = SkipQuoted(text, i + 1, u'"');
                break;
            case u'[':
                i = SkipQuoted(text, i + 1, u']');
                break;
            case u'-':
                i = pair_follows && text[i + 1] == u'-' ? SkipLineComment(text, i + 2) : i + 1;
                break;
            case u'/':
                i = pair_follows && text[i + 1] == u'*' ? SkipBlockComment(text, i + 2) : i + 1;
                break;
            default:
                ++i;
                break;
        }
    }
    done_ = true;
    return text.substr(start_);
}

std::vector<TextView> SplitStatements(TextView text) {
    std::vector<TextView> pieces;
    StatementCutter cutter(text);
    while (const std::optional<TextView> piece = cutter.Next()) {
        pieces.push_back(*piece);
    }
    return pieces;
}

}  // namespace rss
