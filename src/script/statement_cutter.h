#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "automation/text.h"

namespace rss {

// Cuts the script text at every ";" that stands outside a string literal ('...' and N'...', with ''
// inside), a quoted identifier ("..." with ""), a bracketed identifier ([...] with ]]), a -- comment
// (to the end of its line) and a /* */ comment (nested). The ";" belong to no piece; pieces keep
// every other character, may be empty, and a literal or comment left open runs to the end of the
// text. The empty text gives no piece; n cutting ";" give n + 1 pieces. The pieces view `text`.
//
// The cutter gives the pieces one at a time, so that a large script needs no list of them.
class StatementCutter {
public:
    explicit StatementCutter(TextView text) : text_(text), done_(text.empty()) {}

    // The next piece in order; nothing after the last.
    std::optional<TextView> Next();

private:
    TextView text_;
    std::size_t start_ = 0;
    bool done_;
};

std::vector<TextView> SplitStatements(TextView text);

}  // namespace rss
