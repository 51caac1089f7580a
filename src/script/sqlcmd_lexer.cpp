#include "script/sqlcmd_lexer.h"

namespace rss {

void SqlcmdLexer::TakeNotable(char16_t c) {
    switch (state_) {
        case State::kCode:
            TakeInCode(c);
            break;
        case State::kQuoted:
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
                pending_ = c == u'/' || c == u'*' ? c : char16_t{0};
            }
            break;
    }
    line_start_ = c == u'\n' && state_ == State::kCode;
}

void SqlcmdLexer::TakeInCode(char16_t c) {
    const char16_t before = pending_;
    pending_ = 0;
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
            pending_ = c;
            break;
        default:
            break;
    }
}

}  // namespace rss
