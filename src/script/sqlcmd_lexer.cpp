/*
 * Implements the lexer's slow path and its skip-ahead. Take hands a character on only when
 * pending_ or line_start_ is set or the character may change the state. TakeNotable dispatches on
 * state_, and TakeInCode holds a "-" or "/" in pending_ until the next character tells whether a
 * comment opens. NextNotable finds the next such character with one table or character per state.
 */
#include "script/sqlcmd_lexer.h"

#include <array>

namespace rss {

namespace {

// What may change the state in code, and in a block comment.
constexpr auto kNotableInCode = [] {
    std::array<bool, 128> notable{};
    // The loop also visits the string's terminating zero; `c != 0` keeps slot 0 false.
    for (const char16_t c : u"'\"[-/\n") {
        notable[c] = c != 0;
    }
    return notable;
}();
constexpr auto kNotableInBlockComment = [] {
    std::array<bool, 128> notable{};
    notable[u'/'] = notable[u'*'] = true;
    return notable;
}();

std::size_t NextOf(TextView text, std::size_t i, const std::array<bool, 128>& notable) {
    // Characters beyond ASCII never change the state, so they are passed in every state.
    while (i < text.size() && (text[i] >= 128 || !notable[text[i]])) {
        ++i;
    }
    return i;
}

std::size_t NextOf(TextView text, std::size_t i, char16_t c) {
    const std::size_t found = text.find(c, i);
    return found == TextView::npos ? text.size() : found;
}

}  // namespace

std::size_t SqlcmdLexer::NextNotable(TextView text, std::size_t i) const {
    // A held pair character or a line start needs the very next character, so nothing may be
    // skipped.
    if (pending_ != 0 || line_start_) {
        return i;
    }
    switch (state_) {
        case State::kCode:
            return NextOf(text, i, kNotableInCode);
        case State::kQuoted:
            return NextOf(text, i, close_);
        case State::kLineComment:
            return NextOf(text, i, u'\n');
        case State::kBlockComment:
            return NextOf(text, i, kNotableInBlockComment);
    }
    return i;
}

void SqlcmdLexer::TakeNotable(char16_t c) {
    switch (state_) {
        case State::kCode:
            TakeInCode(c);
            break;
        case State::kQuoted:
            // A closing character was held: a second one doubles it and the literal goes on, with
            // pending_ cleared so that a third may begin a new pair.
            if (pending_ == close_) {
                pending_ = 0;
                if (c != close_) {
                    // The closing character stood alone: it closed, and this one is code.
                    state_ = State::kCode;
                    TakeInCode(c);
                }
            } else if (c == close_) {
                pending_ = c;
            }
            break;
        case State::kLineComment:
            if (c == u'\n') {
                state_ = State::kCode;
            }
            break;
        case State::kBlockComment:
            if (pending_ == u'/' && c == u'*') {
                ++depth_;
                pending_ = 0;
            } else if (pending_ == u'*' && c == u'/') {
                pending_ = 0;
                if (--depth_ == 0) {
                    state_ = State::kCode;
                }
            } else {
                // Any other character breaks a half-seen pair, so "/ *" opens nothing.
                pending_ = c == u'/' || c == u'*' ? c : char16_t{0};
            }
            break;
    }
    // Only a line feed in code starts a line; one that ends a line comment counts too, since
    // state_ is code by then, but a lone CR does not.
    line_start_ = c == u'\n' && state_ == State::kCode;
}

void SqlcmdLexer::TakeInCode(char16_t c) {
    const char16_t before = pending_;
    pending_ = 0;
    // pending_ is already cleared, so "-x" is plain code and "x" is then judged on its own.
    if (before == u'-' && c == u'-') {
        state_ = State::kLineComment;
        return;
    }
    if (before == u'/' && c == u'*') {
        state_ = State::kBlockComment;
        depth_ = 1;
        return;
    }
    switch (c) {
        case u'\'':
        case u'"':
            state_ = State::kQuoted;
            close_ = c;
            break;
        case u'[':
            state_ = State::kQuoted;
            close_ = u']';
            break;
        case u'-':
        case u'/':
            // Held: whether it opens a comment depends on the next character.
            pending_ = c;
            break;
        default:
            break;
    }
}

}  // namespace rss
