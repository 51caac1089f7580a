#pragma once

#include <cstddef>
#include <cstdint>

#include "automation/text.h"

namespace rss {

// Follows a script's text one character at a time, needing none after it, as sqlcmd reads it: where a
// comment (-- or nested /* */), a literal ('...', "...") or a bracketed name stands, and where a line
// starts in code, which is where a command line may stand. Its reading of them is the cutter's.
class SqlcmdLexer {
public:
    // Inline for the characters that change nothing, most of a script.
    void Take(char16_t c) {
        if (!Ignores(c)) {
            TakeNotable(c);
        }
    }

    // The first character at or after `i` that is not one of those that Take would pass by unchanged,
    // or the text's size: a scan may skip to it.
    std::size_t NextNotable(TextView text, std::size_t i) const;

    // Whether the next character stands in a comment, where $(name) is left as it is.
    bool InComment() const { return state_ == State::kLineComment || state_ == State::kBlockComment; }
    // Whether the next character begins a line outside literals and comments.
    bool AtLineStart() const { return line_start_; }

private:
    enum class State : std::uint8_t { kCode, kQuoted, kLineComment, kBlockComment };

    bool Ignores(char16_t c) const {
        if (pending_ != 0 || line_start_) {
            return false;
        }
        switch (state_) {
            case State::kCode:
                return c != u'\'' && c != u'"' && c != u'[' && c != u'-' && c != u'/' && c != u'\n';
            case State::kQuoted:
                return c != close_;
            case State::kLineComment:
                return c != u'\n';
            case State::kBlockComment:
                return c != u'/' && c != u'*';
        }
        return false;
    }
    void TakeNotable(char16_t c);
    void TakeInCode(char16_t c);

    State state_ = State::kCode;
    // The character that closes the literal or name under way.
    char16_t close_ = 0;
    // The character before, when it may make a pair with this one: "--", "/*", "*/", or a closing
    // character that the next one may double.
    char16_t pending_ = 0;
    std::size_t depth_ = 0;
    bool line_start_ = true;
};

}  // namespace rss
